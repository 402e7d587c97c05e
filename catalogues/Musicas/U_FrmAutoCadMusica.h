#pragma once
// "Adicionar Músicas": the only way songs enter the catalogue. For each selected file: the
// name, interpreter and composer read from the file name by one of nine patterns, the next
// five-digit code, the tag written (not for ".WMA"), the file copied or moved into the drive's
// "\Musicas\" folder under the code, and the row inserted and committed before the next file.
// A file the decoder cannot open as audio, or whose copy, move or row fails, leaves nothing
// behind and is named in one message at the end; so is a file whose name gives a text the
// database cannot hold (looked at first: its tag is not written either). The others go on.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class TDM;
class TFrmInfAudio;
class FechaAoPerderFoco;
class TNavegadorArquivos;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

struct PartesMusica {
    QString nome, interprete, compositor;
};

// The nine patterns of "Sequência:" (item 0 "Intérprete - Música" ... 8 "Música").
const QStringList& SequenciasMusica();
// Name, interpreter and composer of file name `arquivo` (with its extension) by pattern
// `sequencia`; the boxes give what the pattern does not carry.
PartesMusica PartesDoNome(const QString& arquivo, int sequencia, const QString& interprete, const QString& compositor);

struct OpcoesImportacao {
    int sequencia = 0;
    QString interprete, compositor;
    QString categoria = QStringLiteral("TODAS");
    int genero = -1;
    QString generoNome;
    QString drive = QStringLiteral("C:");
    bool maiusculas = true;
    bool manter = true;
};

struct ResultadoImportacao {
    int importados = 0;
    int duplicados = 0;
    QStringList falhas;   // file names that could not be imported
    QStringList recusados; // file names whose name, interpreter or composer the database cannot hold
    QString ultimoCodigo;
};

// The import itself. `progresso(feitos, total)` is called after each file; false cancels.
ResultadoImportacao ImportaMusicas(TDM& dm, TFrmInfAudio* tag, const QStringList& arquivos, const OpcoesImportacao& op,
                                   const std::function<bool(int, int)>& progresso = {});
// Five digits, left-padded with "0"; longer numbers unpadded.
QString CodigoMusica(qint64 n);

class TFrm_AutoCadMusica : public QDialog {
    Q_OBJECT
public:
    TFrm_AutoCadMusica(TDM& dm, TFrmInfAudio* tag, QWidget* parent = nullptr);

    OpcoesImportacao opcoes() const;
    void AdicionarClick();
    void SequenciaChange(int item);

    TNavegadorArquivos* Navegador = nullptr;
    QComboBox *CBSequencia, *CBCategoria, *CBGenero, *CBDrive;
    QLineEdit *EdInterprete, *EdCompositor;
    QCheckBox *cbMaiusculas, *cbmanter;
    QPushButton *BAdicionar, *BFechar;

private:
    TDM& dm_;
    TFrmInfAudio* tag_;
    FechaAoPerderFoco* fechaAoPerderFoco_ = nullptr;
};
