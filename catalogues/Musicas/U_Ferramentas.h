#pragma once
// The music catalogue's side windows: songs without audio (TFrm_SemAudio), the genre register
// (TFrm_Genero), the lyrics page (AbreLetraMusica) and the print options (TF_Impressao), each
// created anew at each opening and working through the data module.
#include "catalogues/Musicas/Cadastro2.h"
#include "platform/report/Report.h"

#include <QDate>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

class TFrm_SemAudio : public QDialog {
    Q_OBJECT
public:
    TFrm_SemAudio(TDM& dm, QWidget* parent = nullptr);
    void BuscarClick();
    void ExcluirTudoClick();
    void ExcluirSelecionadaClick();
    void ProcessarClick();
    const QList<Musica>& resultado() const { return resultado_; }

    QTableWidget* DBGrid2 = nullptr;   // "Dispositivo", "Música", "Intérprete", "Unidade"
    QProgressBar* Progresso = nullptr;
    QLabel* LCont = nullptr;
    QPushButton *BBuscar, *BCancelar, *BExcluirTudo, *BExcluirSelecionada, *BProcessar, *BSair;
    QComboBox* CBDrive = nullptr;
    bool Cancelado = false;
    void done(int r) override;

private:
    void mostra();
    void acrescenta(const Musica& m);
    TDM& dm_;
    QList<Musica> resultado_;
};

class TFrm_Genero : public QDialog {
    Q_OBJECT
public:
    TFrm_Genero(TDM& dm, QWidget* parent = nullptr);
    QListWidget* Grade = nullptr;
    class QLineEdit* DBNome = nullptr;
    QPushButton *BNovo, *BAlterar, *BGravar, *BCancelar, *BExcluir, *BFechar;
    void NovoClick();
    void AlterarClick();
    void GravarClick();
    void ExcluirClick();

private:
    void recarrega();
    int codigoAtual() const;
    TDM& dm_;
    int editando_ = -1;   // -1 none, 0 new, else the code being changed
};

// "http(s)://site/letra.asp?interprete=JOAO-E-MARIA&musica=CANCAO-DO-MAR": accents taken out,
// blanks as "-", each value percent-encoded. The site comes from Tavro.ini [Letras] Site.
QString EnderecoLetra(const QString& site, const QString& interprete, const QString& nome);
QString SiteLetras(const QString& pastaPrograma);
void AbreLetraMusica(TDM& dm, const QString& interprete, const QString& nome);

// The printed list chosen in the print options.
struct OpcoesImpressao {
    enum Tipo { Classificado, MaisTocadas, Geral } tipo = Geral;
    int classificarPor = 0;             // 0 interpreter, 1 genre, 2 category
    BuscaMusicas busca;                 // the main window's search (classified list)
    bool acimaDe = false;
    int dispositivoMinimo = 0;
    int quantidade = 0;
    QDate inicio, fim;
    QString interprete;                 // filters; empty = none
    int genero = -1;
    QString categoria;
};

struct ConsultaImpressao {
    QString titulo;
    QString sql;
    QVariantMap params;
    bool agrupado = false;
    bool mostraTotal = false;
};
ConsultaImpressao MontaImpressao(const OpcoesImpressao& op);
tavro::report::Report RelatorioMusicas(TDM& dm, const OpcoesImpressao& op, const QDateTime& agora);

class TF_Impressao : public QDialog {
    Q_OBJECT
public:
    TF_Impressao(TDM& dm, QWidget* parent = nullptr);
    OpcoesImpressao opcoes() const;
    void ContinuarClick();

    QRadioButton* RGClassificar[3] = {};
    QCheckBox *CBNaoClassificar, *CBAcima, *CBTocadas;
    QSpinBox *SEAcima, *SEQtd;
    QDateEdit *DEInicio, *DEFim;
    QComboBox *CBInterprete, *CBGenero, *CBCategoria;

private:
    void habilita();
    TDM& dm_;
};
