#include "toolkit/Screen.h"

TScreen Screen;
