#pragma once
// "Tuloste kuvaruudulle": a list window for a screen listing held in a text
// file (filled by AlustaTulosteFormi), with a text size menu and the main
// window's menus of work phases, company, windows and help. The text size
// lives in "fontruu.oma" of the data root (one line, the size).
//
// The items that belong to the main window (work phases, company change,
// exit, company information, help, about) are done by the shell, which
// sets the doer with AsetaFormTulosteenToiminnot; it gets the item's name
// ("menuTyovaiheOma"). Without a doer those items are greyed.
#include "platform/forms/lomake.h"

#include <QStringList>
#include <functional>

class QAction;
class Tekstinakyma;
class QMenu;

class formTuloste : public Tyoikkuna {
    Q_OBJECT
public:
    explicit formTuloste(QWidget* parent = nullptr);

    // The lines of the listing: only those in view are read.
    Tekstinakyma* listTuloste = nullptr;

    // Shows the screen-listing file (AlustaTulosteFormi).
    void Tayta();
    // The text size items: check the chosen one, set the size and store it.
    void menuMuokkaaFont_Click(int koko);
    void menuTiedostoSuljeIkkuna_Click();
    // One line of the screen-listing file by its list position; the lines
    // are `rivinPituus` characters long.
    QString listTuloste_QueryItem(int indeksi, int rivinPituus);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void AsetaKoko(double koko);
};

using FormTulosteenToiminnot = std::function<void(const QString& kohta)>;
void AsetaFormTulosteenToiminnot(FormTulosteenToiminnot toiminnot);

// Menu building shared by the screen-listing windows.
class QMenuBar;
QMenu* Valikko(const QString& nimi, const QString& teksti, QWidget* vanhempi);
QAction* Kohta(QMenu* valikko, const QString& nimi, const QString& teksti);
// An item done by the doer above, by its name; greyed while there is none.
QAction* PaaikkunanKohta(QMenu* m, const char* nimi, const char* teksti, long vaihe);
// "Työ&vaihe", "&Yritys", "&Ikkuna" and "&Ohje" of the main window.
void LisaaPaaikkunanValikot(QMenuBar* mb);
