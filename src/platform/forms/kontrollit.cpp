/*
 * Lists the controls of a window by walking its object tree, and reads or sets their index, tag,
 * caption, text and check state without the caller knowing the widget class. Lookups by name and
 * index search a list built anew on each call, so controls added or removed at run time need no
 * registration. Index, tag and combo style are stored as dynamic properties on the objects
 * themselves. The class tests run from the more specific to the more general, so their order
 * matters.
 */
#include "platform/forms/kontrollit.h"

#include "platform/forms/paneelit.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

namespace {
const char* const IndeksiOminaisuus = "Index";
const char* const TagOminaisuus = "Tag";

// A grid is known by a property, by its class name or by being a table view, so one built on
// another base class can still be marked as a grid.
bool OnRuudukko(const QObject* o)
{
    if (o->property("Ruudukko").toBool())
        return true;
    const QString luokka = QString::fromLatin1(o->metaObject()->className());
    if (luokka.contains(QLatin1String("DBGrid"), Qt::CaseInsensitive) ||
        luokka.contains(QLatin1String("DataGrid"), Qt::CaseInsensitive))
        return true;
    return qobject_cast<const QTableView*>(o) != nullptr;
}

// Controls whose children are their own parts, not controls of the window.
bool OnKokonainen(const QObject* o)
{
    // Tested before the Runko property, so a grid stays whole even if it carries that property.
    if (OnRuudukko(o))
        return true;
    // A scroll area that holds a window's body (vieritys.h) is a container.
    if (o->property("Runko").toBool())
        return false;
    // QAbstractScrollArea also covers text edits, lists and other item views, whose viewports and
    // scroll bars would otherwise be walked.
    return qobject_cast<const QLineEdit*>(o) || qobject_cast<const QAbstractScrollArea*>(o) ||
           qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractButton*>(o) ||
           qobject_cast<const QLabel*>(o) || qobject_cast<const QAbstractSpinBox*>(o) ||
           qobject_cast<const QAbstractSlider*>(o) || qobject_cast<const QProgressBar*>(o);
}

// Depth first, a parent before its children, in the order of children(). An unnamed container is
// not listed itself but is still entered, so the named controls inside it are found.
void Kay(QObject* vanhempi, QList<KontrolliTieto>& tulos)
{
    for (QObject* o : vanhempi->children()) {
        const bool widget = o->isWidgetType();
        const bool toiminto = qobject_cast<QAction*>(o) != nullptr;
        if (!widget && !toiminto)
            continue;  // layouts, button groups, timers, models
        if (toiminto && qobject_cast<QAction*>(o)->menu())
            continue;  // a menu's own action: the menu itself is listed
        // Names beginning with qt_ belong to Qt's own helper widgets, such as a scroll area's
        // viewport.
        if (!o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_")))
            tulos.append({o, o->objectName(), KontrollinIndeksi(o), KontrollinLaji(o), OnKolmiulotteinen(o)});
        if (widget && !OnKokonainen(o))
            Kay(o, tulos);
    }
}
}  // namespace

// The first matching test wins: check boxes and radio buttons must come before QAbstractButton,
// and labels before the frame test, since they derive from those classes.
KontrolliLaji KontrollinLaji(const QObject* o)
{
    if (!o)
        return KontrolliLaji::Muu;
    if (qobject_cast<const QAction*>(o) || qobject_cast<const QMenu*>(o))
        return KontrolliLaji::Valikko;
    if (OnRuudukko(o))
        return KontrolliLaji::Ruudukko;
    if (qobject_cast<const QLineEdit*>(o))
        return KontrolliLaji::Tekstikentta;
    if (qobject_cast<const QPlainTextEdit*>(o) || qobject_cast<const QTextEdit*>(o))
        return KontrolliLaji::MonirivinenTeksti;
    if (qobject_cast<const QCheckBox*>(o))
        return KontrolliLaji::Valintaruutu;
    if (qobject_cast<const QRadioButton*>(o))
        return KontrolliLaji::Valintanappi;
    if (qobject_cast<const QComboBox*>(o))
        return KontrolliLaji::Yhdistelmaruutu;
    if (qobject_cast<const QListView*>(o))
        return KontrolliLaji::Luetteloruutu;
    if (qobject_cast<const QAbstractButton*>(o))
        return KontrolliLaji::Painike;
    if (qobject_cast<const QLabel*>(o))
        return KontrolliLaji::Otsikko;
    if (qobject_cast<const SSPanel*>(o))
        return KontrolliLaji::Paneeli;
    if (qobject_cast<const QGroupBox*>(o))
        return KontrolliLaji::Kehys;
    // Compares the exact meta-object because many widgets derive from QFrame; a plain cast would
    // turn each of them that reached this point into a Kehys.
    if (const auto* f = qobject_cast<const QFrame*>(o); f && f->metaObject() == &QFrame::staticMetaObject)
        return KontrolliLaji::Kehys;
    return KontrolliLaji::Muu;
}

bool OnKolmiulotteinen(const QObject* o)
{
    return o && (o->property("SSCheck").toBool() || o->property("SSOption").toBool() ||
                 o->property("SSFrame").toBool() || o->property("SSPanel").toBool());
}

QList<KontrolliTieto> Kontrollit(QObject* ikkuna)
{
    QList<KontrolliTieto> tulos;
    if (ikkuna)
        Kay(ikkuna, tulos);
    return tulos;
}

// Gives -1 for a null object, a missing property or a value that is not a number; 0 is a real
// index.
int KontrollinIndeksi(const QObject* k)
{
    if (!k)
        return -1;
    const QVariant v = k->property(IndeksiOminaisuus);
    bool ok = false;
    const int i = v.toInt(&ok);
    return v.isValid() && ok ? i : -1;
}

void AsetaKontrollinIndeksi(QObject* k, int indeksi)
{
    // Setting an invalid QVariant removes a dynamic property, so a negative index takes the
    // control out of its array.
    if (k)
        k->setProperty(IndeksiOminaisuus, indeksi >= 0 ? QVariant(indeksi) : QVariant());
}

QString KontrollinNimi(const QObject* k)
{
    if (!k)
        return QString();
    const int i = KontrollinIndeksi(k);
    // A control named txtRivi with index 2 gives "txtRivi(2)"; without an index it gives
    // "txtRivi".
    return i >= 0 ? k->objectName() + '(' + QString::number(i) + ')' : k->objectName();
}

QString KontrollinTag(const QObject* k)
{
    return k ? k->property(TagOminaisuus).toString() : QString();
}

void AsetaKontrollinTag(QObject* k, const QString& tag)
{
    if (k)
        k->setProperty(TagOminaisuus, tag);
}

QObject* KontrolliOlio(QObject* ikkuna, const QString& nimi, int indeksi)
{
    // The index must match exactly, so -1 finds a control without an index and never a member of
    // an array. With duplicates the first in tree order is returned.
    for (const KontrolliTieto& k : Kontrollit(ikkuna))
        if (k.indeksi == indeksi && k.nimi.compare(nimi, Qt::CaseInsensitive) == 0)
            return k.olio;
    return nullptr;
}

QList<QObject*> KontrolliTaulukko(QObject* ikkuna, const QString& nimi)
{
    QList<KontrolliTieto> jasenet;
    for (const KontrolliTieto& k : Kontrollit(ikkuna))
        if (k.indeksi >= 0 && k.nimi.compare(nimi, Qt::CaseInsensitive) == 0)
            jasenet << k;
    // Sorted by index, with equal indexes left in tree order. Gaps are not filled: indexes 0, 2
    // and 5 end up at positions 0, 1 and 2, so a position in the result is not the control's
    // index.
    std::stable_sort(jasenet.begin(), jasenet.end(),
                     [](const KontrolliTieto& a, const KontrolliTieto& b) { return a.indeksi < b.indeksi; });
    QList<QObject*> t;
    for (const KontrolliTieto& k : jasenet)
        t << k.olio;
    return t;
}

// `onko` tells an empty caption from an object that has none; a null object fails every cast and
// counts as having none. The window title is tried last, and just for top-level widgets.
QString Caption(const QObject* k, bool* onko)
{
    QString t;
    bool on = true;
    if (const auto* a = qobject_cast<const QAction*>(k))
        t = a->text();
    else if (const auto* m = qobject_cast<const QMenu*>(k))
        t = m->title();
    else if (const auto* p = qobject_cast<const SSPanel*>(k))
        t = p->Caption();
    else if (const auto* b = qobject_cast<const QAbstractButton*>(k))
        t = b->text();
    else if (const auto* l = qobject_cast<const QLabel*>(k))
        t = l->text();
    else if (const auto* g = qobject_cast<const QGroupBox*>(k))
        t = g->title();
    else if (const auto* w = qobject_cast<const QWidget*>(k); w && w->isWindow())
        t = w->windowTitle();
    else
        on = false;
    if (onko)
        *onko = on;
    return t;
}

// Follows the same order of classes as Caption; keep the two in step, or a caption set here may
// not be the one read back.
bool AsetaCaption(QObject* k, const QString& teksti)
{
    if (auto* a = qobject_cast<QAction*>(k))
        a->setText(teksti);
    else if (auto* m = qobject_cast<QMenu*>(k))
        m->setTitle(teksti);
    else if (auto* p = qobject_cast<SSPanel*>(k))
        p->setCaption(teksti);
    else if (auto* b = qobject_cast<QAbstractButton*>(k))
        b->setText(teksti);
    else if (auto* l = qobject_cast<QLabel*>(k))
        l->setText(teksti);
    else if (auto* g = qobject_cast<QGroupBox*>(k))
        g->setTitle(teksti);
    else if (auto* w = qobject_cast<QWidget*>(k); w && w->isWindow())
        w->setWindowTitle(teksti);
    else
        return false;
    return true;
}

// For a list the text is that of the current item, and only while it is selected: a current but
// unselected row gives an empty text, though `onko` is still true.
QString Teksti(const QObject* k, bool* onko)
{
    QString t;
    bool on = true;
    if (const auto* e = qobject_cast<const QLineEdit*>(k))
        t = e->text();
    else if (const auto* pe = qobject_cast<const QPlainTextEdit*>(k))
        t = pe->toPlainText();
    else if (const auto* te = qobject_cast<const QTextEdit*>(k))
        t = te->toPlainText();
    else if (const auto* c = qobject_cast<const QComboBox*>(k))
        t = c->currentText();
    else if (const auto* l = qobject_cast<const QListWidget*>(k))
        t = l->currentItem() && l->currentItem()->isSelected() ? l->currentItem()->text() : QString();
    else
        on = false;
    if (onko)
        *onko = on;
    return t;
}

bool AsetaTeksti(QObject* k, const QString& teksti)
{
    if (auto* e = qobject_cast<QLineEdit*>(k))
        e->setText(teksti);
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(k))
        pe->setPlainText(teksti);
    else if (auto* te = qobject_cast<QTextEdit*>(k))
        te->setPlainText(teksti);
    else if (auto* c = qobject_cast<QComboBox*>(k)) {
        // A listed text is chosen by its index. One that is not listed goes into the edit field of
        // an editable combo, while a drop-down list keeps its current choice; true is returned in
        // both cases, as the result speaks of the class and not of a match.
        const int i = c->findText(teksti, Qt::MatchExactly);
        if (i >= 0)
            c->setCurrentIndex(i);
        else if (c->isEditable())
            c->setEditText(teksti);
    } else if (auto* l = qobject_cast<QListWidget*>(k)) {
        const auto osumat = l->findItems(teksti, Qt::MatchExactly);
        if (osumat.isEmpty()) {
            // No current row makes Teksti return an empty text afterwards.
            l->setCurrentRow(-1);
        } else {
            l->setCurrentItem(osumat.first());
            // Depending on the selection mode, making an item current need not leave it selected,
            // and Teksti reads selected items only.
            osumat.first()->setSelected(true);
        }
    } else {
        return false;
    }
    return true;
}

int ComboTyyli(const QComboBox* combo)
{
    if (!combo->isEditable())
        return vbComboDropdownList;
    // Both remaining styles are editable, so the stored property is what tells them apart.
    return combo->property("ComboTyyli").toInt() == vbComboSimple ? vbComboSimple : vbComboDropdown;
}

void AsetaComboTyyli(QComboBox* combo, int tyyli)
{
    combo->setEditable(tyyli != vbComboDropdownList);
    combo->setProperty("ComboTyyli", tyyli);
}

void AsetaValintanappi(QObject* k, bool valittu)
{
    auto* nappi = qobject_cast<QAbstractButton*>(k);
    if (!nappi || nappi->isChecked() == valittu)
        return;
    if (valittu) {
        nappi->setChecked(true);
        return;
    }
    // Qt does not let the checked button of an exclusive group be unchecked directly. Both kinds
    // of exclusivity, the button group's and the parent's autoExclusive, are lifted for the change
    // and then put back as they were, which leaves the group with no button chosen.
    QButtonGroup* ryhma = nappi->group();
    const bool ryhmaYksi = ryhma && ryhma->exclusive();
    const bool automaattinen = nappi->autoExclusive();
    if (ryhmaYksi)
        ryhma->setExclusive(false);
    nappi->setAutoExclusive(false);
    nappi->setChecked(false);
    nappi->setAutoExclusive(automaattinen);
    if (ryhmaYksi)
        ryhma->setExclusive(true);
}

int CheckArvo(const QCheckBox* check)
{
    switch (check->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void AsetaCheckArvo(QCheckBox* check, int arvo)
{
    // Tristate is switched on for the value 2 and not off again, so the user can still click to
    // the third state after a later 0 or 1. Values other than 1 and 2 clear the box.
    if (arvo == 2)
        check->setTristate(true);
    check->setCheckState(arvo == 1 ? Qt::Checked : arvo == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}
