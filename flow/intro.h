#pragma once
void RunIntro();
void PushButtonPrompt();
