// The on-air player in lock-down (CFG_EXCLUSIVO "S") on the demo station, on a real (virtual) X
// display, driven as the announcer and the desktop would drive it: the window fills the screen on
// top, the desktop's combinations never reach another window, the player's own F9 still works,
// the close question keeps it ("Não") or powers the computer off once ("Sim") after the database
// closed; restarted with "N", nothing is taken.
#include "EstacaoDemo.h"
#include "NaTelaVirtual.h"
#include "ProgramRun.h"
#include "TestDatabase.h"
#include "VirtualDisplay.h"
#include "demo/CriaEstacao.h"
#include "platform/db/Bootstrap.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QThread>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <unistd.h>

using tavro::test::ProgramRun;

namespace {

const QString kPlayer = QStringLiteral("player/TavroPlayLocucao");
const QString kPergunta = QStringLiteral("confirm: Deseja realmente desligar o Computador?");

// The demo station in manual operation, lock-down as given, every jingle's length unknown (the
// first jingle played writes it: what the test reads back of F9), and a power-off command that
// appends a line to a file, saying whether any other process still held the database open.
struct Estacao {
    QString pasta;
    QString desligou; // the power-off command's file
};

void executa(const QString& pasta, const QString& sql)
{
    tavro::db::Database db(QStringLiteral("ajuste"));
    const auto r = tavro::db::connectStation(db, tavro::db::bootstrapVariant(QStringLiteral("TavroPlayLocucao")), pasta);
    ASSERT_TRUE(r.connected);
    db.exec(sql);
}

Estacao demoStation(const QString& nome)
{
    Estacao e;
    e.pasta = EstacaoDemoDeTeste(nome);
    e.desligou = e.pasta + QStringLiteral("/desligou.txt");
    executa(e.pasta, QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_EXCLUSIVO = 'S', CFG_MODO = 'M'"));
    // The catalogue's first row is the one F9 plays: a jingle, not the time call.
    executa(e.pasta, QStringLiteral("DELETE FROM TB_VINHETAS WHERE VIN_NOME = 'HORA CERTA'"));
    executa(e.pasta, QStringLiteral("UPDATE TB_VINHETAS SET VIN_TEMPO = NULL"));

    const QString banco = QFileInfo(e.pasta + QStringLiteral("/Corveldb.gdb")).canonicalFilePath();
    const QString script = e.pasta + QStringLiteral("/desligar.sh");
    QFile s(script);
    EXPECT_TRUE(s.open(QIODevice::WriteOnly));
    s.write(QStringLiteral("#!/bin/sh\n"
                           "aberto=0\n"
                           "for p in $(find /proc/[0-9]*/fd -maxdepth 1 -lname '%1' 2>/dev/null | cut -d/ -f3 | sort -u); do\n"
                           "  [ \"$p\" != '%2' ] && aberto=\"$aberto $p $(cat /proc/$p/comm)\"\n"
                           "done\n"
                           "echo \"desligar $* banco-aberto=$aberto\" >> '%3'\n")
                .arg(banco, QString::number(::getpid()), e.desligou)
                .toUtf8());
    s.close();
    s.setPermissions(s.permissions() | QFileDevice::ExeOwner);
    QFile ini(e.pasta + QStringLiteral("/Tavro.ini"));
    EXPECT_TRUE(ini.open(QIODevice::Append));
    ini.write("[Companheiros]\r\nDesligar=desligar.sh agora\r\n");
    return e;
}

// The X side of the desk: what a window manager and another program would see and do.
class Tela {
public:
    explicit Tela(const QString& display) : c_(xcb_connect(display.toLatin1().constData(), nullptr))
    {
        if (!xcb_connection_has_error(c_))
            s_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    }
    ~Tela() { xcb_disconnect(c_); }
    bool ok() const { return s_ != nullptr; }
    QSize tamanho() const { return QSize(s_->width_in_pixels, s_->height_in_pixels); }

    xcb_atom_t atomo(const char* nome)
    {
        auto* r = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(strlen(nome)), nome), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    }

    // The program's largest window that is mapped.
    xcb_window_t janelaDo(qint64 pid, const QString& display)
    {
        QByteArray ids;
        tavro::test::xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid)},
                             display, 10000, &ids);
        xcb_window_t melhor = XCB_WINDOW_NONE;
        int area = -1;
        for (const QByteArray& linha : ids.split('\n')) {
            bool ok = false;
            const xcb_window_t w = linha.trimmed().toUInt(&ok);
            if (!ok)
                continue;
            const QRect g = geometria(w);
            if (g.width() * g.height() > area) {
                area = g.width() * g.height();
                melhor = w;
            }
        }
        return melhor;
    }

    QRect geometria(xcb_window_t w)
    {
        auto* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr);
        if (!g)
            return {};
        auto* t = xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, w, s_->root, 0, 0), nullptr);
        const QRect r(t ? t->dst_x : g->x, t ? t->dst_y : g->y, g->width, g->height);
        free(t);
        free(g);
        return r;
    }

    // The states the window asks a window manager for (_NET_WM_STATE).
    QList<xcb_atom_t> estados(xcb_window_t w)
    {
        QList<xcb_atom_t> lista;
        auto* r = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, w, atomo("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64), nullptr);
        if (!r)
            return lista;
        const auto* a = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        for (int i = 0; i < xcb_get_property_value_length(r) / int(sizeof(xcb_atom_t)); ++i)
            lista << a[i];
        free(r);
        return lista;
    }

    // Another program's window, mapped over everything and holding the keyboard focus.
    xcb_window_t outraJanela()
    {
        const xcb_window_t w = xcb_generate_id(c_);
        const uint32_t eventos = XCB_EVENT_MASK_KEY_PRESS;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, s_->root, 10, 10, 300, 200, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          s_->root_visual, XCB_CW_EVENT_MASK, &eventos);
        xcb_map_window(c_, w);
        xcb_flush(c_);
        ProgramRun::waitFor([&] { return visivel(w); }, 30000);
        foca(w);
        return w;
    }

    // Gives the window the keyboard focus and waits until the server has done so.
    bool foca(xcb_window_t w)
    {
        xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
        xcb_flush(c_);
        return ProgramRun::waitFor([&] { return focada() == w; }, 30000);
    }

    xcb_window_t focada()
    {
        auto* r = xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr);
        const xcb_window_t w = r ? r->focus : xcb_window_t(XCB_WINDOW_NONE);
        free(r);
        return w;
    }

    bool visivel(xcb_window_t w)
    {
        auto* r = xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr);
        const bool v = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
        free(r);
        return v;
    }

    // The window's title (_NET_WM_NAME).
    QString nome(xcb_window_t w)
    {
        auto* r = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, w, atomo("_NET_WM_NAME"), atomo("UTF8_STRING"), 0, 256), nullptr);
        if (!r)
            return {};
        const QString n = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(r)),
                                            xcb_get_property_value_length(r));
        free(r);
        return n;
    }

    // Key presses made with Alt held that reached this client's windows in `ms`.
    int teclasComAlt(int ms)
    {
        int n = 0;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
                if ((e->response_type & 0x7f) == XCB_KEY_PRESS
                    && (reinterpret_cast<xcb_key_press_event_t*>(e)->state & XCB_MOD_MASK_1))
                    ++n;
                free(e);
            }
            QThread::msleep(20);
        }
        return n;
    }

    // Whether this client can take Alt+F4 for itself: refused while another client holds it.
    bool tomaAltF4()
    {
        xcb_keycode_t f4 = 0;
        const xcb_setup_t* setup = xcb_get_setup(c_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto* m = xcb_get_keyboard_mapping_reply(c_, xcb_get_keyboard_mapping(c_, setup->min_keycode, uint8_t(count)),
                                                 nullptr);
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(m);
        for (int k = 0; k < count && !f4; ++k)
            if (syms[k * m->keysyms_per_keycode] == 0xffc1)
                f4 = xcb_keycode_t(setup->min_keycode + k);
        free(m);
        xcb_generic_error_t* e = xcb_request_check(
            c_, xcb_grab_key_checked(c_, 0, s_->root, XCB_MOD_MASK_1, f4, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        if (e) {
            free(e);
            return false;
        }
        xcb_ungrab_key(c_, f4, s_->root, XCB_MOD_MASK_1);
        xcb_flush(c_);
        return true;
    }

    // What a window manager sends when the window's close box is clicked.
    void pedeFechar(xcb_window_t w)
    {
        xcb_client_message_event_t ev{};
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = w;
        ev.type = atomo("WM_PROTOCOLS");
        ev.data.data32[0] = atomo("WM_DELETE_WINDOW");
        ev.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c_, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
        xcb_flush(c_);
    }

    static void aguarda(int ms)
    {
        ProgramRun::waitFor([] { return false; }, ms);
    }

private:
    xcb_connection_t* c_;
    xcb_screen_t* s_ = nullptr;
};

// Another program's window takes the focus; Alt+F4 and Alt+Tab are typed: how many of the two
// reached that window (the desktop would have acted on them).
int altF4EAltTabNaOutraJanela(Tela& tela, const tavro::test::VirtualDisplay& display)
{
    tela.outraJanela();
    tela.teclasComAlt(200);
    EXPECT_TRUE(tavro::test::xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")}, display.name(), 10000));
    EXPECT_TRUE(tavro::test::xdotool({QStringLiteral("key"), QStringLiteral("alt+Tab")}, display.name(), 10000));
    return tela.teclasComAlt(1500);
}

void prepare(ProgramRun& run, const tavro::test::VirtualDisplay& display)
{
    // At three in the morning nothing is scheduled: no block or pause comes in the way of F9.
    NaTelaVirtual(run, display);
}

// The player's main window once it is up and has taken its final shape.
xcb_window_t aguardaJanela(Tela& tela, ProgramRun& run, const tavro::test::VirtualDisplay& display,
                           const std::function<bool(xcb_window_t)>& pronta)
{
    xcb_window_t w = XCB_WINDOW_NONE;
    ProgramRun::waitFor([&] {
        if (!run.running() || !display.showsWindowOf(run.pid()))
            return !run.running();
        w = tela.janelaDo(run.pid(), display.name());
        return w != XCB_WINDOW_NONE && pronta(w);
    }, 90000);
    return w;
}

int vinhetasComTempo(const QString& pasta)
{
    tavro::db::Database db(QStringLiteral("leitura"));
    const auto r = tavro::db::connectStation(db, tavro::db::bootstrapVariant(QStringLiteral("TavroPlayLocucao")), pasta);
    if (!r.connected)
        return -1;
    QSqlQuery q = db.exec(QStringLiteral("SELECT COUNT(*) FROM TB_VINHETAS WHERE VIN_TEMPO IS NOT NULL"));
    return q.next() ? q.value(0).toInt() : -1;
}

QStringList linhas(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(PlayerLockDown, TheKioskKeepsTheDesktopsKeysLetsF9ThroughAndPowersOffOnlyAfterSim)
{
    tavro::test::VirtualDisplay display;
    ASSERT_TRUE(display.ok());
    Tela tela(display.name());
    ASSERT_TRUE(tela.ok());
    const Estacao estacao = demoStation(QStringLiteral("exclusivo"));
    const xcb_atom_t cheia = tela.atomo("_NET_WM_STATE_FULLSCREEN");
    const xcb_atom_t acima = tela.atomo("_NET_WM_STATE_ABOVE");
    const QRect telaInteira(QPoint(0, 0), tela.tamanho());

    // First run: every question answered "Não".
    {
        ProgramRun run(kPlayer, estacao.pasta, {}, QStringLiteral("no"));
        prepare(run, display);
        ASSERT_TRUE(run.start());
        const xcb_window_t player = aguardaJanela(tela, run, display, [&](xcb_window_t w) {
            const QList<xcb_atom_t> e = tela.estados(w);
            return tela.geometria(w) == telaInteira && e.contains(cheia) && e.contains(acima);
        });
        ASSERT_TRUE(run.running()) << run.output().toStdString();
        ASSERT_NE(player, XCB_WINDOW_NONE);
        EXPECT_EQ(tela.geometria(player), telaInteira);
        EXPECT_TRUE(tela.estados(player).contains(cheia));
        EXPECT_TRUE(tela.estados(player).contains(acima));
        // Another program cannot take the combinations: the player holds them.
        EXPECT_FALSE(tela.tomaAltF4());

        // Another window holds the focus: Alt+F4 and Alt+Tab never reach it, nor close the player.
        EXPECT_EQ(altF4EAltTabNaOutraJanela(tela, display), 0);
        EXPECT_TRUE(run.running());
        EXPECT_TRUE(display.showsWindowOf(run.pid()));
        EXPECT_EQ(tela.geometria(player), telaInteira);
        EXPECT_FALSE(run.messages().contains(kPergunta));

        // F9 on the player plays the selected jingle, whose length it then learns and stores.
        ASSERT_EQ(vinhetasComTempo(estacao.pasta), 0);
        ASSERT_TRUE(tela.foca(player));
        ASSERT_TRUE(tavro::test::xdotool({QStringLiteral("key"), QStringLiteral("F9")}, display.name(), 10000));
        EXPECT_TRUE(ProgramRun::waitFor([&] { return vinhetasComTempo(estacao.pasta) > 0; }, 60000))
            << run.output().toStdString();

        // The close box: the question, "Não", and the player stays on air.
        tela.pedeFechar(player);
        ASSERT_TRUE(ProgramRun::waitFor([&] { return run.messages().contains(kPergunta); }, 60000))
            << run.messages().join(QLatin1Char('\n')).toStdString();
        Tela::aguarda(1500); // long enough for a wrong close to show
        EXPECT_TRUE(run.running());
        EXPECT_TRUE(display.showsWindowOf(run.pid()));
        EXPECT_FALSE(QFile::exists(estacao.desligou));
        run.stop();
    }

    // Second run: "Sim" powers off, once, with the database closed before.
    {
        ProgramRun run(kPlayer, estacao.pasta, {}, QStringLiteral("yes"));
        prepare(run, display);
        ASSERT_TRUE(run.start());
        const xcb_window_t player = aguardaJanela(tela, run, display,
                                                  [&](xcb_window_t w) { return tela.geometria(w) == telaInteira; });
        ASSERT_NE(player, XCB_WINDOW_NONE) << run.output().toStdString();
        tela.pedeFechar(player);
        ASSERT_TRUE(run.waitForEnd(60000)) << run.output().toStdString();
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.messages().count(kPergunta), 1);
        ASSERT_TRUE(ProgramRun::waitFor([&] { return !linhas(estacao.desligou).isEmpty(); }, 60000));
        Tela::aguarda(1000); // a second power-off would show by now
        EXPECT_EQ(linhas(estacao.desligou), QStringList{QStringLiteral("desligar agora banco-aberto=0")});
    }

    // Restarted with "N": the desktop's combinations are left to the desktop.
    executa(estacao.pasta, QStringLiteral("UPDATE TB_CONFIGURACAO SET CFG_EXCLUSIVO = 'N'"));
    {
        ProgramRun run(kPlayer, estacao.pasta, {}, QStringLiteral("no"));
        prepare(run, display);
        ASSERT_TRUE(run.start());
        const xcb_window_t player = aguardaJanela(
            tela, run, display, [&](xcb_window_t w) { return tela.nome(w).startsWith(QStringLiteral("Tavro Play")); });
        ASSERT_NE(player, XCB_WINDOW_NONE) << run.output().toStdString();
        ASSERT_TRUE(run.running());
        EXPECT_FALSE(tela.estados(player).contains(acima));
        EXPECT_TRUE(tela.tomaAltF4());
        EXPECT_EQ(altF4EAltTabNaOutraJanela(tela, display), 2);
        run.stop();
    }
    EXPECT_EQ(linhas(estacao.desligou).size(), 1);
}

} // namespace
