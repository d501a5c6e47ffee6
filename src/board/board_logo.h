// Which of the logo file's pictures suits this machine.
#pragma once

// The board's handler of HOOK_DRAW_POST_LOGO: the logo that suits the machine, which alone is published, and then the
// badges or the bottom picture.
void DrawBoardLogo();
