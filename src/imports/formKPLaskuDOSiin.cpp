/*
 * Asks how many characters of the description line are reserved for the cost centre and how many
 * after them for the invoice number. The answer is left in w1 and w2, which the opener reads once
 * the window is done. Each button sets its result before Hyvaksy or Peru ends the window: the
 * parsed boxes, two zeros for no reservation, or -1 in w1 for cancel. Test w1 for -1 before using
 * either width.
 */
#include "imports/formKPLaskuDOSiin.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "platform/forms/kontrollit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLabel* nimike(QWidget* isa, const QString& nimi, const QString& teksti)
{
    auto* l = new QLabel(teksti, isa);
    l->setObjectName(nimi);
    return l;
}
QLineEdit* ruutu(QWidget* isa, const QString& nimi, const QString& teksti)
{
    auto* t = new QLineEdit(teksti, isa);
    t->setObjectName(nimi);
    return t;
}
}  // namespace

formKPLaskuDOSiin::formKPLaskuDOSiin(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formKPLaskuDOSiin"));
    setWindowTitle(QStringLiteral("Varataan tilaa"));
    auto* a = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    lablKustannuspaikka = nimike(this, QStringLiteral("lablKustannuspaikka"), QStringLiteral("Kustannuspaikalle ensimmäiset"));
    textKPtila = ruutu(this, QStringLiteral("textKPtila"), QStringLiteral("4"));
    lablLaskunnumero = nimike(this, QStringLiteral("lablLaskunnumero"), QStringLiteral("Laskunnumerolle seuraavat"));
    textLaskuTila = ruutu(this, QStringLiteral("textLaskuTila"), QStringLiteral("4"));
    for (int i = 0; i < 2; ++i) {
        lablMerkkia[i] = nimike(this, QStringLiteral("lablMerkkia"), QStringLiteral("merkkiä"));
        // Both labels carry the same object name, so the index 0 or 1 is what tells them apart.
        AsetaKontrollinIndeksi(lablMerkkia[i], i);
    }
    g->addWidget(lablKustannuspaikka, 0, 0);
    g->addWidget(textKPtila, 0, 1);
    g->addWidget(lablMerkkia[0], 0, 2);
    g->addWidget(lablLaskunnumero, 1, 0);
    g->addWidget(textLaskuTila, 1, 1);
    g->addWidget(lablMerkkia[1], 1, 2);
    a->addLayout(g);
    auto* r = new QHBoxLayout;
    r->addStretch();
    cmndVarataan = RivinNappi(this, r, QStringLiteral("cmndVarataan"), QStringLiteral("&Varataan"));
    cmndEiVarata = RivinNappi(this, r, QStringLiteral("cmndEiVarata"), QStringLiteral("&Ei varata"));
    cmndPeruuta = RivinNappi(this, r, QStringLiteral("cmndPeruuta"), QStringLiteral("&Peruuta"));
    cmndVarataan->setDefault(true);
    a->addLayout(r);
    connect(cmndVarataan, &QPushButton::clicked, this, &formKPLaskuDOSiin::cmndVarataan_Click);
    connect(cmndEiVarata, &QPushButton::clicked, this, &formKPLaskuDOSiin::cmndEiVarata_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formKPLaskuDOSiin::cmndPeruuta_Click);
    KielelleFormi(this);
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - formKPLaskuDOSiin"));
}

void formKPLaskuDOSiin::cmndVarataan_Click()
{
    // A width that is not a whole number reserves nothing.
    w1 = qMax(0, textKPtila->text().trimmed().toInt());
    // toInt gives 0 for unreadable text and qMax lifts negatives to 0: "4" gives 4, "abc" and "-3"
    // give 0. An accepted width is therefore never -1, the cancel mark.
    w2 = qMax(0, textLaskuTila->text().trimmed().toInt());
    Hyvaksy();
}

void formKPLaskuDOSiin::cmndEiVarata_Click()
{
    w1 = w2 = 0;
    Hyvaksy();
}

void formKPLaskuDOSiin::cmndPeruuta_Click()
{
    // Only w1 marks the cancel; w2 keeps its earlier value and says nothing about how the window
    // ended.
    w1 = -1;
    Peru();
}
