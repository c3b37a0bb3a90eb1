#include "app/probe.h"

#include "content/content.h"
#include "screen/console.h"

host::ProgramProbe MagazineProbe(const pc::Machine& machine) {
  host::ProgramProbe probe;
  probe.text_attribute = [] { return static_cast<int>(TextAttribute); };
  probe.song = [&machine]() -> std::optional<int> {
    const std::uint8_t* const songs[] = {Song1, Song2, Song3, Song4, Song5};
    const pc::PlayerKit& kit = machine.player();
    if (!kit.playing()) return std::nullopt;
    for (int n = 0; n < 5; ++n)
      if (kit.module() == songs[n]) return n + 1;
    return std::nullopt;
  };
  return probe;
}
