// Preloaded into the sanitized test runs only. The OpenGL driver is unloaded when a window closes, and
// the leak checker at exit then reports what the driver still held as leaks of an unknown module; with
// libraries never unloaded, the driver's own globals keep reaching that memory and real leaks of ours
// stand out.
extern "C" int dlclose(void*) { return 0; }
