// Linked into the sanitizer builds only. Libraries that SDL and the graphics drivers load at
// run time and unload again (OpenGL drivers, ALSA, ...) stay loaded until the process ends.
// Once unloaded, a library's own pointers are no longer seen by the leak check, so all it
// still holds is reported as leaked, from an unknown module that no suppression can name.
extern "C" int dlclose(void*) { return 0; }
