/*
 * Defines the shared pointer to the screen, null until set.
 */
#include "forms/form_screen.h"

FormScreen* gFormScreen = nullptr;
