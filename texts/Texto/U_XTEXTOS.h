#pragma once
// TF_TextoVivo: the editor of live-read text files, built as two programs from this one source.
// TextoClassico works locally ("98", every save copied to the on-air computer's share) or on the
// share ("XP"); Texto always works on the on-air computer's share. Both open, save and delete
// ".cvl" files of the two text folders ("Textos", "Textos Avulsos"), colour the memo, and copy
// the scheduled texts to the announcers' computer (Tavro.ini, [TextosAoVivo]
// ComputadorLocutores).
// GUI thread only.
#include "platform/fs/PathMap.h"
#include "texts/Texto/U_DMTexto.h"

#include <QWidget>
#include <optional>

class BotaoCor;
class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;

struct VarianteEditor {
    QString programa;        // "TextoClassico" / "Texto"
    bool classico = false;   // the "98"/"XP" choice and the share copy exist
    QString tituloAplicacao;
    QString prefixo;         // the caption with no text
    QString tituloAbrir, tituloSalvar, filtro;

    static const VarianteEditor& Classico();
    static const VarianteEditor& Texto();
};

class TF_TextoVivo : public QWidget {
    Q_OBJECT
public:
    TF_TextoVivo(const VarianteEditor& variante, TDM& dm, const tavro::fs::PathMap& mapa, const QStringList& argumentos,
                 QWidget* parent = nullptr);

    QGroupBox* PTexto;
    QPlainTextEdit* RE_Textos;
    QGroupBox* PLista;
    QListWidget* ListaTexto;
    QGroupBox* RGTipoTexto;
    QRadioButton* RBAoVivo;
    QRadioButton* RBAvulso;
    QGroupBox* RGWindows = nullptr;  // TextoClassico only
    QRadioButton* RB98 = nullptr;
    QRadioButton* RBXP = nullptr;
    BotaoCor* dxfCorFrente;
    BotaoCor* dxfCorFundo;
    QToolButton* SBSalvarTexto;
    QToolButton* SBAbrirTexto;
    QToolButton* SBNovoTexto;
    QToolButton* SB_Fechar;
    QToolButton* SBCopiaTexto;

    QString ArquivoTexto;  // the file last saved
    QString PastaTexto;    // "Textos" or "Textos Avulsos", chosen at the last open

    void FormShow();
    void SBNovoTextoClick();
    void SBAbrirTextoClick();
    void SBSalvarTextoClick();
    void SB_FecharClick();
    void SBCopiaTextoClick();
    void ListaTextoClick();
    void ListaTextoKeyDown();

    // The folder the file list shows.
    QString PastaDaLista() const { return pastaLista_; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    struct Pasta {
        QString windows;
        QString path;
    };
    // "Textos" or "Textos Avulsos", as chosen in RGTipoTexto.
    QString TipoEscolhido() const;
    bool Local() const;  // "98"
    // The working folder of a kind (local with "98", the share otherwise) and its share folder.
    std::optional<Pasta> PastaDoTipo(const QString& tipo, bool local) const;
    // The kind whose folder (local or share) is `pasta`; empty when it is neither text folder.
    QString TipoDaPasta(const QString& pasta, bool* naRede) const;
    void SalvarTexto(const QString& tipo);
    void MostraLista(const QString& pasta);
    void Legenda(const QString& arquivo);
    void Carrega(const QString& caminho);

    const VarianteEditor& variante_;
    TDM& dm_;
    tavro::fs::PathMap mapa_;
    QStringList argumentos_;
    QString pastaLista_;
    bool mostrado_ = false;
};
