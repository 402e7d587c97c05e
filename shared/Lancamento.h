#pragma once
// Starting programs of the suite.
//
// The launch word: the staff programs are meant to be started by the administrative launcher
// (or the music catalogue by the player), which passes "Pardo" as the only argument. The word is
// a hint of how the program was started, not access control: who may run a program is decided
// by the file permissions of the installation.
#include "platform/app/Messages.h"
#include "platform/app/Processes.h"
#include "platform/app/SingleInstance.h"

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

inline const QString PalavraLancamento = QStringLiteral("Pardo");

// The two forms of the refusal message.
enum class VarianteRecusa {
    ProgramaMaiusculo, // "Este Programa ... (Comercial)"  Musicas, EditorBlocos, Irradiacao, Locutores
    ProgramaMinusculo, // "Este programa ... (Comercial)." RelatorioDireitos, CalendarioDatas, Breaks,
                       //                                  MontadorBreaks, ImportaEmissora
};

QString MensagemRecusa(VarianteRecusa variante);
// The variant of one of the nine guarded programs; nullopt for a program that does not check.
std::optional<VarianteRecusa> VarianteDoPrograma(const QString& programa);

// The guard, first thing in a guarded program. `argumentos` as QCoreApplication::arguments()
// (the program itself first). True when the first argument is exactly the launch word; otherwise
// the refusal is shown and false comes back: the caller ends at once (return from main).
bool VerificaPalavraLancamento(const QStringList& argumentos, VarianteRecusa variante,
                               tavro::app::Messages& mensagens = tavro::app::messages());
// The same for a program named in the table; a program outside it always goes on.
bool VerificaPalavraLancamento(const QString& programa, const QStringList& argumentos,
                               tavro::app::Messages& mensagens = tavro::app::messages());

// Single instance by window title: true when this copy now holds `titulo`; otherwise shows
// 'O Sistema "<titulo>" já está em execução!' and gives false (the caller ends).
bool VerificaInstanciaUnica(tavro::app::SingleInstance& instancia, const QString& titulo,
                            tavro::app::Messages& mensagens = tavro::app::messages());

// The catalogues the player opens with its buttons BMusicas and BVinhetas.
struct Catalogo {
    QString programa;             // executable in the player folder: "Musicas", "CatalogoVinhetas"
    QString janela;               // title its main window holds as single instance: "TfrmMusicas"
    QString mensagemSemPermissao; // "Não há permissão para adicionar novas músicas!"
};
const Catalogo& CatalogoMusicas();
const Catalogo& CatalogoVinhetas();

enum class ResultadoCatalogo { TrazidoAFrente, SemPermissao, Iniciado, ProgramaAusente, FalhaAoIniciar };

// A running catalogue comes to the front (whatever the permission); otherwise a permission other
// than "S" shows the catalogue's message; otherwise the program in `pastaPrograma` is started with
// the launch word as its only argument, without waiting. A missing program is skipped silently;
// a program that fails to start leaves an Erros.log record.
ResultadoCatalogo AbreCatalogo(const Catalogo& catalogo, const QString& permissao, const QString& pastaPrograma,
                               tavro::app::Messages& mensagens, tavro::app::Processes& processos,
                               QWidget* parent = nullptr);

// The outside companions, configured in "Tavro.ini" of the program folder:
//   [Companheiros]
//   Servidor=/opt/estacao/servidor --opcao
//   PreparaDia=/opt/estacao/prepara-dia
//   PreparaDiaTempoLimite=300        (seconds)
// Each command is a program (absolute, or relative to the program folder) and its arguments,
// split like a command line but never given to a shell.
enum class ResultadoCompanheiro { Iniciado, JaEmExecucao, Concluido, NaoConfigurado, FalhaAoIniciar, TempoEsgotado };

// Starts Servidor without waiting unless the copy started before still runs (its id is kept in
// "Servidor.pid" in the program folder). Not configured: nothing started, nothing logged (a
// station may have no such companion); a configured one that fails leaves an Erros.log record.
ResultadoCompanheiro IniciaServidor(const QString& pastaPrograma, tavro::app::Processes& processos);

// Runs PreparaDia and waits for it within its time limit, keeping the windows alive.
// Not configured: skipped silently. Failed or late: an Erros.log record.
ResultadoCompanheiro ExecutaPreparaDia(const QString& pastaPrograma);

// Runs Desligar, the command that powers the on-air computer off ([Companheiros]
// Desligar=/usr/bin/systemctl poweroff), without waiting and without a shell. Not configured:
// nothing runs (the player just ends), noted in Erros.log.
ResultadoCompanheiro ExecutaDesligar(const QString& pastaPrograma, tavro::app::Processes& processos);
