#pragma once
// The magazine from start-up to exit. Ends the program through the machine's exit.
[[noreturn]] void RunMagazine();
