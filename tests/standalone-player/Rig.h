#pragma once
// The player window on a manual clock with the offline output, its messages and file
// dialogs answered by the test, its settings in a temporary folder.
#include "Fixtures.h"

#include "platform/app/FileDialogs.h"
#include "platform/app/Messages.h"
#include "platform/audio/Output.h"
#include "platform/clock/Clock.h"
#include "standalone-player/UReprodutor.h"

#include <QDialog>
#include <functional>
#include <memory>

struct Rig {
    QTemporaryDir dir;
    tavro::clock::ManualClock clock;
    tavro::app::RecordedMessages msgs;
    tavro::app::ScopedMessages scoped{msgs};
    tavro::app::RecordedFileDialogs dialogs;
    tavro::app::ScopedFileDialogs scopedDialogs{dialogs};
    tavro::audio::OfflineOutput* out = nullptr;
    QStringList tocadas; // what the player told it started ("" at the end of the list)
    std::function<int(QDialog&)> responde; // answers the player's modal dialogs
    std::unique_ptr<tavro::avulso::TfrmReprodutor> w;

    ~Rig() { w.reset(); }
    QString p(const QString& n) const { return dir.filePath(n); }
    QString ini() const { return p("config/SwiftSoft/Vindorel.ini"); }

    tavro::avulso::AmbienteReprodutor ambiente()
    {
        tavro::avulso::AmbienteReprodutor a;
        a.relogio = &clock;
        a.pastaPrograma = dir.path();
        a.arquivoPreferencias = ini();
        a.abreSaida = [this](const tavro::avulso::PreferenciasSaida&) {
            auto o = std::make_unique<tavro::audio::OfflineOutput>(48000, 256);
            o->followClock(&clock);
            out = o.get();
            return std::unique_ptr<tavro::audio::Output>(std::move(o));
        };
        a.nomesDispositivos = [] { return QStringList{QStringLiteral("Placa 1"), QStringLiteral("Placa 2")}; };
        a.sorteio = [](int) { return 0; };
        a.executaDialogo = [this](QDialog& d) { return responde ? responde(d) : int(QDialog::Rejected); };
        a.aoTocar = [this](const QString& f) { tocadas << f; };
        return a;
    }
    tavro::avulso::TfrmReprodutor& abre(const QString& argumento = QString())
    {
        w = std::make_unique<tavro::avulso::TfrmReprodutor>(ambiente(), argumento);
        w->show();
        return *w;
    }
    // Plays on until the list stops at its end (false after maxMs).
    bool ateOFim(qint64 maxMs = 20000)
    {
        return clock.advanceUntil([&] { return !tocadas.isEmpty() && tocadas.last().isEmpty(); }, maxMs, 30);
    }
};
