// Loaded into the real program with LD_PRELOAD, so that a test can read
// the error message box the clock itself shows: the probe is installed as
// soon as GTK has been initialised, before any window exists.
#include <dlfcn.h>

#include "DialogProbe.h"

extern "C" void gtk_init(int* argc, char*** argv) {
    using GtkInit = void (*)(int*, char***);
    static auto* const realInit = reinterpret_cast<GtkInit>(dlsym(RTLD_NEXT, "gtk_init"));
    realInit(argc, argv);
    InstallDialogProbe();
}
