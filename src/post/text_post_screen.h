// The power-on screen without the logo: a small picture, and the POST messages below it.
#pragma once

void RedrawPostScreen();
