#pragma once
// The chain of update scripts, apart from the window: C:\Tavro\ScriptAtualizaTavroPlay.sql, then
// the "-A" to "-D" files, each while the one before exists. A script that ran to its end (the
// failed statements the user chose to skip aside) is deleted; an empty one stays and is not run.
// When the user stops at a failed statement, the script's open transaction is rolled back, its
// file stays, no later file runs, and the result says where it stopped. Every run appends to
// AplicaScripts.log beside the scripts what each statement came to.
#include "platform/fs/PathMap.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

// The five files in chain order, as Windows paths.
const QStringList& ArquivosAtualizacao();

struct ResultadoAtualizacao {
    QStringList executados; // the files run to their end and deleted, in order
    QString mensagem;       // the last message shown; empty when all went well
    bool interrompido = false; // stopped by the user, a file that cannot be read, or a failure
};

// Runs the chain; messages and the error question go through tavro::app::messages().
ResultadoAtualizacao AplicaAtualizacoes(const tavro::fs::PathMap& mapa,
                                        const std::function<QDateTime()>& agora = [] {
                                            return QDateTime::currentDateTime();
                                        });
