#pragma once
// The test's side of the screen probe (SondaTela.cpp): a program started with `usaSonda` writes
// where its named widgets, tabs, rows and menu items are, and the test clicks and types there
// with xdotool on the program's virtual display, as a person would, then reads back what the
// program shows.
#include "ProgramRun.h"
#include "VirtualDisplay.h"

#include <QFile>
#include <QPoint>
#include <QRect>
#include <QStringList>

#include <optional>

namespace tavro::test {

class SondaTela {
public:
    SondaTela(ProgramRun& run, const VirtualDisplay& display) : display_(display.name())
    {
        arquivo_ = run.tempDir() + QStringLiteral("/sonda.txt");
        run.setDisplay(display.name());
        run.setEnv(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(TAVRO_BINARY_DIR "/tests/support/sonda"));
        run.setEnv(QStringLiteral("QT_STYLE_OVERRIDE"), QStringLiteral("tavrosonda"));
        run.setEnv(QStringLiteral("TAVRO_SONDA"), arquivo_);
    }

    // The lines of one kind whose second field is `nome` (all of the kind when `nome` is empty).
    QList<QStringList> linhas(const QString& tipo, const QString& nome = {}) const
    {
        QFile f(arquivo_);
        QList<QStringList> r;
        if (!f.open(QIODevice::ReadOnly))
            return r;
        for (const QString& l : QString::fromUtf8(f.readAll()).split(u'\n')) {
            const QStringList c = l.split(u'\t');
            if (c.value(0) == tipo && (nome.isEmpty() || c.value(1) == nome))
                r << c;
        }
        return r;
    }
    // A named widget's rectangle on the screen (shown now), or none.
    std::optional<QRect> widget(const QString& nome) const
    {
        const auto l = linhas(QStringLiteral("W"), nome);
        return l.isEmpty() ? std::nullopt : std::optional(retangulo(l.first(), 3));
    }
    QString texto(const QString& nome) const
    {
        const auto l = linhas(QStringLiteral("W"), nome);
        return l.isEmpty() ? QString() : l.first().value(7).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    }
    // The tab titled `titulo` of the tab widget `dono` (the mnemonic's "&" included).
    std::optional<QRect> aba(const QString& dono, const QString& titulo) const
    {
        for (const QStringList& c : linhas(QStringLiteral("T"), dono))
            if (c.value(2) == titulo)
                return retangulo(c, 3);
        return std::nullopt;
    }
    // The rows of a grid or list shown now: their numbers and cells ("a|b|c").
    QList<std::pair<int, QString>> linhasDe(const QString& grade) const
    {
        QList<std::pair<int, QString>> r;
        for (const QStringList& c : linhas(QStringLiteral("L"), grade))
            r.append({c.value(2).toInt(), c.value(7)});
        return r;
    }
    std::optional<QRect> linha(const QString& grade, int numero) const
    {
        for (const QStringList& c : linhas(QStringLiteral("L"), grade))
            if (c.value(2).toInt() == numero)
                return retangulo(c, 3);
        return std::nullopt;
    }
    // The item titled `texto` of the named menu while it is shown, and whether it is enabled.
    std::optional<std::pair<QRect, bool>> itemDeMenu(const QString& menu, const QString& texto) const
    {
        for (const QStringList& c : linhas(QStringLiteral("A"), menu))
            if (c.value(2) == texto)
                return std::pair{retangulo(c, 3), c.value(7) == QLatin1String("1")};
        return std::nullopt;
    }
    // The titles of the windows shown now.
    QStringList janelas() const
    {
        QStringList r;
        for (const QStringList& c : linhas(QStringLiteral("J")))
            r << c.value(1);
        return r;
    }
    QString foco() const
    {
        const auto l = linhas(QStringLiteral("F"));
        return l.isEmpty() ? QString() : l.first().value(1);
    }

    // xdotool on the program's display: a click in the middle of `r`, keys, typed text.
    bool clica(const QRect& r) const
    {
        return xdotool({QStringLiteral("mousemove"), QString::number(r.center().x()), QString::number(r.center().y()),
                        QStringLiteral("click"), QStringLiteral("1")});
    }
    // A right click in the middle of `r` (a pop-up menu comes up there).
    bool clicaDireito(const QRect& r) const
    {
        return xdotool({QStringLiteral("mousemove"), QString::number(r.center().x()), QString::number(r.center().y()),
                        QStringLiteral("click"), QStringLiteral("3")});
    }
    // A click on the named widget, or on a tab, once the probe shows it (up to a minute).
    bool clicaWidget(const QString& nome) const
    {
        std::optional<QRect> w;
        ProgramRun::waitFor([&] { return (w = widget(nome)).has_value(); }, 60000);
        return w && clica(*w);
    }
    bool clicaAba(const QString& dono, const QString& titulo) const
    {
        std::optional<QRect> r;
        ProgramRun::waitFor([&] { return (r = aba(dono, titulo)).has_value(); }, 60000);
        return r && clica(*r);
    }
    bool clicaItemDeMenu(const QString& menu, const QString& texto) const
    {
        std::optional<std::pair<QRect, bool>> r;
        ProgramRun::waitFor([&] { return (r = itemDeMenu(menu, texto)).has_value(); }, 60000);
        return r && clica(r->first);
    }
    bool tecla(const QString& teclas) const { return xdotool({QStringLiteral("key"), teclas}); }
    bool digita(const QString& texto) const
    {
        return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), texto});
    }
    bool xdotool(const QStringList& args) const { return tavro::test::xdotool(args, display_); }

private:
    static QRect retangulo(const QStringList& c, int de)
    {
        return QRect(c.value(de).toInt(), c.value(de + 1).toInt(), c.value(de + 2).toInt(), c.value(de + 3).toInt());
    }
    QString arquivo_;
    QString display_;
};

} // namespace tavro::test
