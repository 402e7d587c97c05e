/*
 * Grabs a fixed list of desktop key combinations on the root window of every X screen through XCB,
 * so that the X server delivers them to this client. Each combination's keysym is mapped to every
 * keycode that carries it. Each code is then grabbed with the combination's modifiers and each
 * Caps Lock and Num Lock variant. Successful grabs are recorded so release() undoes exactly those,
 * and combinations that were refused or have no keycode are named in failures. makeSystemKeyGrab
 * returns the X11 grab only on the xcb platform with a live connection, and otherwise a grab that
 * does nothing.
 */
#include "platform/lockdown/KeyGrab.h"

#include <QGuiApplication>
#include <QList>

#include <xcb/xcb.h>

namespace tavro::lockdown {

namespace {

// X keysyms (X11/keysymdef.h).
constexpr xcb_keysym_t kSuperL = 0xffeb, kSuperR = 0xffec, kEscape = 0xff1b, kTab = 0xff09, kF4 = 0xffc1;

struct Combination {
    const char* name;
    xcb_keysym_t keysym;
    uint16_t modifiers;
};

// XCB_MOD_MASK_ANY matches any modifier state, so Super is grabbed alone or combined with
// anything.
const Combination kCombinations[] = {
    {"Super", kSuperL, XCB_MOD_MASK_ANY},
    {"Super", kSuperR, XCB_MOD_MASK_ANY},
    {"Ctrl+Esc", kEscape, XCB_MOD_MASK_CONTROL},
    {"Alt+Esc", kEscape, XCB_MOD_MASK_1},
    {"Alt+Tab", kTab, XCB_MOD_MASK_1},
    {"Alt+Shift+Tab", kTab, XCB_MOD_MASK_1 | XCB_MOD_MASK_SHIFT},
    {"Alt+F4", kF4, XCB_MOD_MASK_1},
};

// Caps Lock and Num Lock (Mod2 on every usual keymap) must not let a combination through.
const uint16_t kLockVariants[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

class NoKeyGrab : public KeyGrab {
public:
    bool grab() override { return false; }
    void release() override {}
    bool isGrabbed() const override { return false; }
};

class X11KeyGrab : public KeyGrab {
public:
    explicit X11KeyGrab(xcb_connection_t* c) : c_(c) {}
    ~X11KeyGrab() override { release(); }

    bool grab() override;
    void release() override;
    // True only when at least one grab succeeded and no combination was refused or unmapped.
    bool isGrabbed() const override { return !taken_.isEmpty() && failures_.isEmpty(); }
    QStringList failures() const override { return failures_; }

private:
    struct Taken {
        xcb_window_t root;
        xcb_keycode_t key;
        uint16_t modifiers;
    };
    QList<xcb_keycode_t> keycodes(xcb_keysym_t sym) const;

    xcb_connection_t* c_;
    QList<Taken> taken_;
    QStringList failures_;
};

QList<xcb_keycode_t> X11KeyGrab::keycodes(xcb_keysym_t sym) const
{
    QList<xcb_keycode_t> codes;
    const xcb_setup_t* setup = xcb_get_setup(c_);
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    // The whole keycode range is fetched in one request. A null reply yields no codes, and grab()
    // then lists the combination as failed.
    auto* reply = xcb_get_keyboard_mapping_reply(c_, xcb_get_keyboard_mapping(c_, xcb_keycode_t(first), uint8_t(count)),
                                                 nullptr);
    if (!reply)
        return codes;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
    const int perCode = reply->keysyms_per_keycode;
    // A keysym can sit at several levels of a code and on several codes. Each code is added once.
    for (int k = 0; k < count; ++k)
        for (int j = 0; j < perCode; ++j)
            if (syms[k * perCode + j] == sym && !codes.contains(xcb_keycode_t(first + k)))
                codes << xcb_keycode_t(first + k);
    free(reply);
    return codes;
}

bool X11KeyGrab::grab()
{
    // Releasing first keeps repeated grab() calls from stacking grabs and resets the failure list.
    release();
    QList<xcb_window_t> roots;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c_)); it.rem; xcb_screen_next(&it))
        roots << it.data->root;
    for (const Combination& combo : kCombinations) {
        const QList<xcb_keycode_t> codes = keycodes(combo.keysym);
        bool refused = false;
        for (xcb_window_t root : roots)
            for (xcb_keycode_t key : codes)
                for (uint16_t lock : kLockVariants) {
                    // With ANY only lock 0 runs. Alt+Tab on one screen with one keycode instead
                    // makes four grabs: Mod1, Mod1+Lock, Mod1+Mod2 and Mod1+Lock+Mod2.
                    if (combo.modifiers == XCB_MOD_MASK_ANY && lock)
                        continue;
                    const uint16_t mods = combo.modifiers == XCB_MOD_MASK_ANY ? combo.modifiers : combo.modifiers | lock;
                    // Not our own events: the combination comes to this client as a key
                    // of the root window, which the toolkit drops.
                    xcb_generic_error_t* e = xcb_request_check(
                        c_, xcb_grab_key_checked(c_, 0, root, mods, key, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
                    // An error, as when another client already holds the key, marks the whole
                    // combination refused. The variants that did succeed are still kept.
                    if (e) {
                        refused = true;
                        free(e);
                    } else {
                        taken_ << Taken{root, key, mods};
                    }
                }
        const QString name = QString::fromLatin1(combo.name);
        // "Super" appears twice in the table and is listed only once.
        if ((refused || codes.isEmpty()) && !failures_.contains(name))
            failures_ << name;
    }
    xcb_flush(c_);
    return isGrabbed();
}

void X11KeyGrab::release()
{
    // Each grab is undone with the same root, key and modifiers it was taken with.
    for (const Taken& t : std::as_const(taken_))
        xcb_ungrab_key(c_, t.key, t.root, t.modifiers);
    if (!taken_.isEmpty())
        xcb_flush(c_);
    taken_.clear();
    failures_.clear();
}

} // namespace

std::unique_ptr<KeyGrab> makeSystemKeyGrab()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app && QGuiApplication::platformName() == QLatin1String("xcb"))
        if (auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>())
            if (x11->connection())
                return std::make_unique<X11KeyGrab>(x11->connection());
    return std::make_unique<NoKeyGrab>();
}

} // namespace tavro::lockdown
