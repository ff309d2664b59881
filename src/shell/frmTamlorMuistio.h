#pragma once
// The program's own text editor: opens, edits, searches, prints and saves
// any text file; any number of its windows can be open at once.
#include "platform/forms/lomake.h"

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Tekstinakyma;
class Ruutuajo;
class RuutuajonKeskeytys;

class frmTamlorMuistio : public Lomake {
    Q_OBJECT
public:
    explicit frmTamlorMuistio(QWidget* parent = nullptr);

    QPlainTextEdit* txtTamlorMuistio;
    // A printout, or a file too large to edit, is shown read-only in this
    // view instead of the text box: only its lines in view are read.
    Tekstinakyma* txtTuloste;
    QLineEdit* txtEtsi;
    QPushButton* cmdEtsi[2] = {};
    QCheckBox* chkSamaKirjasinkoko;
    QLineEdit* txtKorvaa;
    QPushButton* cmdKorvaa;
    QPushButton* cmdTallenna;
    QPushButton* cmdTallennaNimella;
    QPushButton* cmdPienennaFontti;
    QPushButton* cmdSuurennaFontti;
    QPushButton* cmdKeskitaIkkuna;
    QPushButton* cmdPoistu;
    QPushButton* cmdEnd;
    // Stops a listing still being written (shown only then).
    QPushButton* cmdKeskeyta;
    QLabel* lblTiedot;
    QAction* mnuTulostaOletustulostimelle;
    QAction* mnuSuljeKaikki;

    // Opens the file when it exists.
    void AvaaTiedosto(const QString& polku);
    // Shows a screen listing while its worker writes it: the first page at
    // once, the rest as it comes (the view, its scroll bars and the status
    // line follow). Closing the window, or Keskeytä, stops the worker.
    void SeuraaAjoa(std::shared_ptr<Ruutuajo> ajo);
    // The listing being written, or nullptr.
    Ruutuajo* Ajo() const { return ajo_.get(); }
    // Marks the text as a copy of another window's: taken as saved.
    void Monistettu(const QString& aika, const QString& polku = QString());
    // The file extension of the dialogs ("*" all files) and its description.
    void AsetaTarkenne(const QString& tarkenne);
    void AsetaHakemisto(const QString& kansio) { hakemisto_ = kansio; }
    QString Tarkenne() const { return tarkenne_; }
    QString Suodatin() const { return suodatin_; }
    QString Polku() const { return polku_; }
    bool Muutettu() const;
    // The window is opened for editing the file: it is loaded into the text
    // box whatever its size.
    void AsetaMuokattavaksi() { muokattava_ = true; }
    // The text is shown read-only (txtTuloste).
    bool VainLuku() const { return vainLuku_; }
    // The whole text, from whichever of the two shows it.
    QString Teksti() const;

    void levylta(const QString& polku);
    bool jatketaanko();
    void otsikkorivi();
    void alaohje();
    // Searches forward (0) or backward (1), wrapping round.
    void Etsi(int suunta);
    // Writes the text into the file; false when it could not be written.
    bool Kirjoita(const QString& polku);

signals:
    // The text was written into the file.
    void Tallennettu(const QString& polku);
    // The user closed the window (its text saved or left as they chose).
    void Suljettu();

public slots:
    void mnuTyhjenna_Click();
    void mnuAvaa_Click();
    void mnuTallenna_Click();
    void mnuTallennaNimella_Click();
    void mnuMonista_Click();
    void mnuUusiIkkuna_Click();
    void mnuTulostaOletustulostimelle_Click();
    void mnuTulosta_Click();
    void mnuUTF8toANSI_Click();
    void mnuKopioi_Click();
    void mnuLiita_Click();
    void cmdKorvaa_Click();
    void cmdKeskitaIkkuna_Click();
    void cmdPienennaFontti_Click();
    void cmdSuurennaFontti_Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void NaytaVainLuku(bool vainLuku);
    void ajoLoppui(const QString& viesti);

    QString polku_;
    QString viesti_;
    bool vainLuku_ = false;
    bool muokattava_ = false;
    int suunta_ = 0;
    int keskitys_ = 0;
    QString tarkenne_ = QStringLiteral("*");
    QString suodatin_ = QStringLiteral("Kaikki tiedostot");
    QString hakemisto_;
    std::shared_ptr<Ruutuajo> ajo_;
    // The stop of the listing followed (its button cmdKeskeyta).
    RuutuajonKeskeytys* keskeytys_ = nullptr;
};

// Opens an editor window on the file ("" a new empty one): modelessly, or
// modally without the menu items that open new windows.
frmTamlorMuistio* NaytaTamlorMuistio(const QString& polku, bool modaali = false);
// Opens a window on a screen listing as it is written (SeuraaAjoa), modally
// like the above when a modal window is open.
void NaytaRuutuajo(std::shared_ptr<Ruutuajo> ajo);
// Opens an editor window on the file for editing it: `tallennettu` runs after
// each save and `suljettu` when the window has closed (modally: before this
// returns).
void MuokkaaTamlorMuistiossa(const QString& polku, bool modaali, std::function<void()> tallennettu,
                             std::function<void()> suljettu);
