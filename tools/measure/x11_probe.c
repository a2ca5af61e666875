// Watches a typing tutor through the X server: when its windows appear, and how long after a
// key sent through XTEST the server sees its window drawn (XDamage).
//
//   x11_probe launch TITLE_REGEX SETTLE_MS -- COMMAND [ARG...]
//       starts COMMAND, prints pid, first_window_ms (first window of the program drawn),
//       main_window_ms (a window whose title matches TITLE_REGEX drawn) and main_window, waits
//       SETTLE_MS and leaves the program running.
//   x11_probe type WINDOW RATE TEXT_FILE [X Y W H]
//       focuses WINDOW and types the UTF-8 text (line breaks skipped; "\r" in the text is the
//       Return key) at RATE keys a second; for every key that yields a character prints the
//       milliseconds to the first damage of WINDOW (inside the rectangle, when given) and to the
//       end of the burst of damage of all windows that the key set off ("-" when none came).
//   x11_probe keys WINDOW CHORD...
//       sends named keys (Return, space, Alt_L+s...) with a pause after each; WINDOW 0 keeps the
//       focus where it is.
#define _GNU_SOURCE
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <regex.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double NowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int damageEvent, damageError;

static void Fail(const char* what) {
    fprintf(stderr, "x11_probe: %s\n", what);
    exit(2);
}

static Display* Open(void) {
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) Fail("cannot open the display");
    int major, minor, ev, err;
    if (!XTestQueryExtension(dpy, &ev, &err, &major, &minor)) Fail("no XTEST");
    if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) Fail("no DAMAGE");
    return dpy;
}

// Waits for the next event until the deadline; returns 0 when the time ran out.
static int NextEvent(Display* dpy, XEvent* event, double deadline) {
    while (!XPending(dpy)) {
        double left = deadline - NowMs();
        if (left <= 0) return 0;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(dpy), &fds);
        struct timeval tv = {(time_t)(left / 1000), (suseconds_t)((long)(left * 1000) % 1000000)};
        select(ConnectionNumber(dpy) + 1, &fds, NULL, NULL, &tv);
    }
    XNextEvent(dpy, event);
    return 1;
}

static char* WindowTitle(Display* dpy, Window w) {
    Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Atom netName = XInternAtom(dpy, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    if (XGetWindowProperty(dpy, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data && count)
        return (char*)data;
    if (data) XFree(data);
    char* name = NULL;
    if (XFetchName(dpy, w, &name) && name) return name;
    return NULL;
}

static int TitleMatches(Display* dpy, Window w, regex_t* pattern) {
    char* title = WindowTitle(dpy, w);
    int match = title && regexec(pattern, title, 0, NULL, 0) == 0;
    if (title) XFree(title);
    return match;
}

static int Launch(int argc, char** argv) {
    if (argc < 5 || strcmp(argv[3], "--") != 0)
        Fail("usage: launch TITLE_REGEX SETTLE_MS -- COMMAND...");
    regex_t pattern;
    if (regcomp(&pattern, argv[1], REG_EXTENDED | REG_NOSUB)) Fail("bad title pattern");
    const double settle = atof(argv[2]);
    Display* dpy = Open();
    Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);
    const double start = NowMs();
    pid_t pid = fork();
    if (pid < 0) Fail("fork failed");
    if (pid == 0) {
        setsid();
        // The tutor's own output would hold the caller's pipe open after this program ends.
        const int quiet = open("/dev/null", O_RDWR);
        dup2(quiet, 0);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execvp(argv[4], argv + 4);
        _exit(127);
    }
    double firstMs = -1, mainMs = -1;
    Window mainWindow = 0;
    int mappedCount = 0;
    const double deadline = start + 60000;
    while (mainMs < 0) {
        XEvent event;
        if (!NextEvent(dpy, &event, deadline)) Fail("no main window within a minute");
        if (event.type == MapNotify && event.xmap.event == root) {
            Window w = event.xmap.window;
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(dpy, w, &attributes) || attributes.override_redirect ||
                attributes.width < 50 || ++mappedCount > 256)
                continue;
            XDamageCreate(dpy, w, XDamageReportNonEmpty);
            XSelectInput(dpy, w, PropertyChangeMask);
        } else if (event.type == damageEvent + XDamageNotify) {
            XDamageNotifyEvent* damage = (XDamageNotifyEvent*)&event;
            XDamageSubtract(dpy, damage->damage, None, None);
            const double at = NowMs() - start;
            if (firstMs < 0) firstMs = at;
            if (TitleMatches(dpy, damage->drawable, &pattern)) {
                mainMs = at;
                mainWindow = damage->drawable;
            }
        }
    }
    const double until = NowMs() + settle;
    XEvent event;
    while (NextEvent(dpy, &event, until))
        if (event.type == damageEvent + XDamageNotify)
            XDamageSubtract(dpy, ((XDamageNotifyEvent*)&event)->damage, None, None);
    printf("pid %d\nfirst_window_ms %.1f\nmain_window_ms %.1f\nmain_window 0x%lx\n", (int)pid,
           firstMs, mainMs, mainWindow);
    fflush(stdout);
    XCloseDisplay(dpy);
    return 0;
}

// How one character is typed: an optional dead key, then the key itself, each with its level.
typedef struct {
    KeyCode code;
    int level;  // 0 plain, 1 Shift, 2 AltGr, 3 Shift+AltGr
} Stroke;

static int FindKeysym(Display* dpy, KeySym sym, Stroke* stroke) {
    int low, high;
    XDisplayKeycodes(dpy, &low, &high);
    for (int level = 0; level < 4; ++level)
        for (int code = low; code <= high; ++code)
            if (XkbKeycodeToKeysym(dpy, (KeyCode)code, 0, level) == sym) {
                stroke->code = (KeyCode)code;
                stroke->level = level;
                return 1;
            }
    return 0;
}

// Latin-1 letters that a Spanish layout types through a dead key.
static int DeadKeyFor(unsigned codepoint, KeySym* dead, KeySym* base) {
    static const struct {
        const char* letters;
        KeySym dead;
    } kTable[] = {{"\xe1\xe9\xed\xf3\xfa\xc1\xc9\xcd\xd3\xda", XK_dead_acute},
                  {"\xe0\xe8\xec\xf2\xf9\xc0\xc8\xcc\xd2\xd9", XK_dead_grave},
                  {"\xe4\xeb\xef\xf6\xfc\xc4\xcb\xcf\xd6\xdc", XK_dead_diaeresis},
                  {"\xe2\xea\xee\xf4\xfb\xc2\xca\xce\xd4\xdb", XK_dead_circumflex}};
    static const char kBases[] = "aeiouAEIOU";
    for (size_t t = 0; t < sizeof kTable / sizeof kTable[0]; ++t)
        for (int i = 0; kTable[t].letters[i]; ++i)
            if ((unsigned char)kTable[t].letters[i] == codepoint) {
                *dead = kTable[t].dead;
                *base = (KeySym)kBases[i];
                return 1;
            }
    return 0;
}

static KeyCode shiftCode, altGrCode;

// A keysym the layout lacks is put on a key that has none, as the test tools of X do; the program
// under test sees the key map change and reads the key as that keysym.
static int BindSpareKey(Display* dpy, KeySym sym, Stroke* stroke) {
    static KeySym boundSyms[64];
    static KeyCode boundCodes[64];
    static int bound = 0;
    for (int i = 0; i < bound; ++i)
        if (boundSyms[i] == sym) {
            stroke->code = boundCodes[i];
            stroke->level = 0;
            return 1;
        }
    int low, high;
    XDisplayKeycodes(dpy, &low, &high);
    for (int code = high; code >= low && bound < 64; --code) {
        int used = 0;
        for (int i = 0; i < bound; ++i) used |= boundCodes[i] == code;
        for (int level = 0; level < 4 && !used; ++level)
            used = XkbKeycodeToKeysym(dpy, (KeyCode)code, 0, level) != NoSymbol;
        if (used) continue;
        KeySym both[2] = {sym, sym};
        XChangeKeyboardMapping(dpy, code, 2, both, 1);
        XSync(dpy, False);
        usleep(100000);  // time for the program to read the new map before the next change
        boundSyms[bound] = sym;
        boundCodes[bound++] = (KeyCode)code;
        stroke->code = (KeyCode)code;
        stroke->level = 0;
        return 1;
    }
    return 0;
}

static void SendStroke(Display* dpy, Stroke stroke, int press) {
    if (press) {
        if (stroke.level & 1) XTestFakeKeyEvent(dpy, shiftCode, True, 0);
        if (stroke.level & 2) XTestFakeKeyEvent(dpy, altGrCode, True, 0);
        XTestFakeKeyEvent(dpy, stroke.code, True, 0);
    } else {
        XTestFakeKeyEvent(dpy, stroke.code, False, 0);
        if (stroke.level & 2) XTestFakeKeyEvent(dpy, altGrCode, False, 0);
        if (stroke.level & 1) XTestFakeKeyEvent(dpy, shiftCode, False, 0);
    }
    XFlush(dpy);
}

static void PrepareKeys(Display* dpy) {
    shiftCode = XKeysymToKeycode(dpy, XK_Shift_L);
    altGrCode = XKeysymToKeycode(dpy, XK_ISO_Level3_Shift);
}

// Damage on every top-level window, so that a key's last paint anywhere is seen too.
static void WatchAllWindows(Display* dpy) {
    Window root, parent, *children = NULL;
    unsigned count = 0;
    XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(dpy, children[i], &attributes) &&
            attributes.map_state == IsViewable && !attributes.override_redirect)
            XDamageCreate(dpy, children[i], XDamageReportRawRectangles);
    }
    if (children) XFree(children);
}

static unsigned NextCodepoint(const unsigned char** p) {
    const unsigned char* s = *p;
    unsigned c = *s++;
    if (c >= 0xc0 && c < 0xe0 && (*s & 0xc0) == 0x80) c = ((c & 0x1f) << 6) | (*s++ & 0x3f);
    *p = s;
    return c;
}

static const double kBurstGapMs = 8;

// Drains damage until the deadline; first and last are times after `at` (ms), left as they were
// when nothing matching came.
static void CollectDamage(Display* dpy, Window window, const int* box, double at, double deadline,
                          double* first, double* last) {
    XEvent event;
    while (NextEvent(dpy, &event, deadline)) {
        if (event.type != damageEvent + XDamageNotify) continue;
        XDamageNotifyEvent* damage = (XDamageNotifyEvent*)&event;
        const double when = NowMs() - at;
        // A key's paints come in one burst; damage after a pause belongs to a timer, not to it.
        if (*last < 0 || when - *last < kBurstGapMs) *last = when;
        if (damage->drawable != window || *first >= 0) continue;
        if (box) {
            const XRectangle* r = &damage->area;
            if (r->x >= box[0] + box[2] || r->x + r->width <= box[0] || r->y >= box[1] + box[3] ||
                r->y + r->height <= box[1])
                continue;
        }
        *first = when;
    }
}

static int Type(int argc, char** argv) {
    if (argc != 4 && argc != 8) Fail("usage: type WINDOW RATE TEXT_FILE [X Y W H]");
    Window window = (Window)strtoul(argv[1], NULL, 0);
    const double period = 1000.0 / atof(argv[2]);
    int boxValues[4], *box = NULL;
    if (argc == 8) {
        for (int i = 0; i < 4; ++i) boxValues[i] = atoi(argv[4 + i]);
        box = boxValues;
    }
    FILE* file = fopen(argv[3], "rb");
    if (!file) Fail("cannot read the text");
    static unsigned char text[1 << 16];
    const size_t size = fread(text, 1, sizeof text - 1, file);
    fclose(file);
    text[size] = 0;

    Display* dpy = Open();
    PrepareKeys(dpy);
    XSetInputFocus(dpy, window, RevertToParent, CurrentTime);
    WatchAllWindows(dpy);
    XSync(dpy, False);
    double slot = NowMs();
    XEvent event;
    while (NextEvent(dpy, &event, slot + 200)) {
    }
    slot = NowMs();
    // Every key is found (or bound) before the first is sent, so that no key waits for a map.
    typedef struct {
        Stroke strokes[2];
        int count;
    } Typed;
    static Typed keys[1 << 16];
    int keyCount = 0;
    for (const unsigned char* p = text; *p;) {
        const unsigned codepoint = NextCodepoint(&p);
        if (codepoint == '\n') continue;
        KeySym sym = codepoint == '\r'  ? XK_Return
                     : codepoint == ' ' ? XK_space
                                        : (KeySym)codepoint;
        KeySym dead = 0, base = sym;
        Typed* key = &keys[keyCount];
        if (FindKeysym(dpy, sym, &key->strokes[0])) {
            key->count = 1;
        } else if (DeadKeyFor(codepoint, &dead, &base) && FindKeysym(dpy, dead, &key->strokes[0]) &&
                   FindKeysym(dpy, base, &key->strokes[1])) {
            key->count = 2;
        } else if (BindSpareKey(dpy, sym, &key->strokes[0])) {
            key->count = 1;
        } else {
            fprintf(stderr, "x11_probe: no key types U+%04X\n", codepoint);
            continue;
        }
        ++keyCount;
    }
    slot = NowMs();
    for (int k = 0; k < keyCount; ++k) {
        for (int i = 0; i < keys[k].count; ++i) {
            const int judged = i == keys[k].count - 1;
            double first = -1, last = -1;
            const double at = NowMs();
            SendStroke(dpy, keys[k].strokes[i], 1);
            CollectDamage(dpy, window, box, at, slot + period * 0.8, &first, &last);
            SendStroke(dpy, keys[k].strokes[i], 0);
            CollectDamage(dpy, window, box, at, slot + period, &first, &last);
            slot += period;
            if (!judged) continue;
            if (first >= 0)
                printf("%.3f ", first);
            else
                printf("- ");
            if (last >= 0)
                printf("%.3f\n", last);
            else
                printf("-\n");
        }
    }
    fflush(stdout);
    XCloseDisplay(dpy);
    return 0;
}

static int Keys(int argc, char** argv) {
    if (argc < 3) Fail("usage: keys WINDOW KEYSYM...");
    Window window = (Window)strtoul(argv[1], NULL, 0);
    Display* dpy = Open();
    PrepareKeys(dpy);
    // Window 0 leaves the focus where it is, on a dialog the keys before opened.
    if (window) XSetInputFocus(dpy, window, RevertToParent, CurrentTime);
    for (int i = 2; i < argc; ++i) {
        // A chord like Alt_L+s holds every key but the last while the last is struck.
        Stroke strokes[4];
        int count = 0;
        char chord[128];
        snprintf(chord, sizeof chord, "%s", argv[i]);
        for (char* name = strtok(chord, "+"); name && count < 4; name = strtok(NULL, "+")) {
            KeySym sym = XStringToKeysym(name);
            if (sym == NoSymbol || !FindKeysym(dpy, sym, &strokes[count])) Fail("unknown key name");
            ++count;
        }
        for (int k = 0; k < count; ++k) SendStroke(dpy, strokes[k], 1);
        for (int k = count - 1; k >= 0; --k) SendStroke(dpy, strokes[k], 0);
        usleep(300000);
    }
    XSync(dpy, False);
    XCloseDisplay(dpy);
    return 0;
}

int main(int argc, char** argv) {
    if (argc >= 2 && strcmp(argv[1], "launch") == 0) return Launch(argc - 1, argv + 1);
    if (argc >= 2 && strcmp(argv[1], "type") == 0) return Type(argc - 1, argv + 1);
    if (argc >= 2 && strcmp(argv[1], "keys") == 0) return Keys(argc - 1, argv + 1);
    Fail("usage: x11_probe launch|type|keys ...");
    return 2;
}
