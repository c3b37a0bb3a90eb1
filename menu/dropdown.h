#pragma once
// The music and font drop-down menus under the bar.
void MusicMenu();
void FontMenu();
void OpenDropPanel();
void CloseDropPanel();
