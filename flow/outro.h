#pragma once
void RunOutro();
void PausePrompt();
void SignatureScroll();
