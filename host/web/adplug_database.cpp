// The player base reads the song database through this pointer. The browser
// build carries no database and none of the other players, so it stays empty.
#include <adplug/adplug.h>

CAdPlugDatabase* CAdPlug::database = nullptr;
