#pragma once
// A window's controls as the routines see them: each has a name (its
// objectName), an index when it is a member of a control array (the dynamic
// property "Index"), and a kind. "txtTieto(13)" is the member 13 of the array
// "txtTieto". The listing walks the window depth-first in creation order
// (the order of QObject::children()), menus and their items included, and
// does not enter the inner parts of a control (a combo box's editor, a
// grid's header); controls without a name are passed over, but the named
// controls inside an unnamed container are listed.
//
// Reparenting moves a control to the end of its new parent's children: build
// windows by creating each control with its container as parent.
#include <QList>
#include <QObject>
#include <QString>

class QWidget;
class QComboBox;
class QCheckBox;

enum class KontrolliLaji {
    Tekstikentta,          // single-line text box (QLineEdit)
    MonirivinenTeksti,     // multi-line text box (QPlainTextEdit, QTextEdit)
    Valintaruutu,          // check box (QCheckBox; the 3D one is marked "SSCheck")
    Yhdistelmaruutu,       // combo box (QComboBox)
    Luetteloruutu,         // list box (QListWidget, QListView)
    Valintanappi,          // option button (QRadioButton; the 3D one is marked "SSOption")
    Otsikko,               // label (QLabel)
    Painike,               // command button (QPushButton, QToolButton)
    Kehys,                 // frame (QGroupBox, a plain QFrame; the 3D one is marked "SSFrame")
    Paneeli,               // 3D panel (SSPanel)
    Ruudukko,              // grid (a widget with the property "Ruudukko" = true, or a table view)
    Valikko,               // menu item (a named QMenu or QAction)
    Muu,                   // any other named widget
};

struct KontrolliTieto {
    QObject* olio = nullptr;
    QString nimi;            // without the index
    int indeksi = -1;        // -1 outside a control array
    KontrolliLaji laji = KontrolliLaji::Muu;
    bool kolmiulotteinen = false;  // SSCheck, SSOption, SSFrame, SSPanel
};

// The window's controls in creation order (the window itself not included).
QList<KontrolliTieto> Kontrollit(QObject* ikkuna);
KontrolliLaji KontrollinLaji(const QObject* kontrolli);
bool OnKolmiulotteinen(const QObject* kontrolli);

// The control-array index, -1 for a control outside an array.
int KontrollinIndeksi(const QObject* kontrolli);
void AsetaKontrollinIndeksi(QObject* kontrolli, int indeksi);
// "txtTieto(13)" for an array member, "txtTieto" otherwise.
QString KontrollinNimi(const QObject* kontrolli);
// The control's Tag: a free text the window gives it (the dynamic property
// "Tag"); empty when it has none.
QString KontrollinTag(const QObject* kontrolli);
void AsetaKontrollinTag(QObject* kontrolli, const QString& tag);

// The control of that name (and index; -1 = not an array member) in the
// window; names compare case-blind. nullptr when there is none.
QObject* KontrolliOlio(QObject* ikkuna, const QString& nimi, int indeksi = -1);
template <class T>
T* Kontrolli(QObject* ikkuna, const QString& nimi, int indeksi = -1)
{
    return qobject_cast<T*>(KontrolliOlio(ikkuna, nimi, indeksi));
}
// The members of a control array by index order.
QList<QObject*> KontrolliTaulukko(QObject* ikkuna, const QString& nimi);
// Makes a control (or an array member when indeksi >= 0) in a container.
template <class T>
T* LuoKontrolli(QWidget* sailio, const QString& nimi, int indeksi = -1)
{
    T* k = new T(sailio);
    k->setObjectName(nimi);
    AsetaKontrollinIndeksi(k, indeksi);
    return k;
}

// The caption of a control that has one (label, button, option button, check
// box, frame, panel, menu item; the window's title for a window); `onko` tells
// whether it has one.
QString Caption(const QObject* kontrolli, bool* onko = nullptr);
// Sets it; false when the control has no caption.
bool AsetaCaption(QObject* kontrolli, const QString& teksti);
// The text of a text box, the text of a combo box, the selected item of a
// list box; `onko` tells whether the control has a text.
QString Teksti(const QObject* kontrolli, bool* onko = nullptr);
// Sets it: a list box selects the first item with that text (none when no
// item has it); a combo box of the drop-down list style selects the item or
// keeps its selection. False when the control has no text.
bool AsetaTeksti(QObject* kontrolli, const QString& teksti);

// Combo box styles: drop-down combo (typed text allowed), simple combo, and
// drop-down list (choice among the items only).
enum : int { vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };
int ComboTyyli(const QComboBox* combo);
void AsetaComboTyyli(QComboBox* combo, int tyyli);

// Selects or clears an option button (QRadioButton). Clearing one works
// also when it is the checked button of an exclusive group, which Qt itself
// refuses: the group's exclusivity is lifted for the moment. The button's
// toggled signal fires when its state changes.
void AsetaValintanappi(QObject* nappi, bool valittu);

// A check box's value: 0 not ticked, 1 ticked, 2 greyed.
int CheckArvo(const QCheckBox* check);
void AsetaCheckArvo(QCheckBox* check, int arvo);
