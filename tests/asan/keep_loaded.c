/* Preloaded into the windowed run of the sanitizer build: libraries are never unloaded, so that at
 * exit the leak checker still sees what each library holds in its own globals, and can name the
 * library behind anything it does report. Without it, Mesa's software GL driver (unloaded when SDL
 * closes the X display) leaves blocks that were only ever held by the driver, and the report can
 * say no more than "<unknown module>". The game's own memory is not held by any library, so a leak
 * of ours is reported as before. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
