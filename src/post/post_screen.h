// Bringing up the power-on screen: first the logo or the text screen, then the prompts for the hot keys.
#pragma once

void InitPostScreen();
void ShowPostPrompts();
