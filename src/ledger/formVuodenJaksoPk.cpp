/*
 * Collects the month range and the destination for a year ledger and stores the form's state; the
 * ledger itself is not produced here. The constructor builds the controls, lists the journals and
 * then reads the saved state over the defaults. OK checks the range through Valinta(), saves, and
 * closes the form as accepted. Three lists run in step: the two visible ones show month names, and
 * the hidden listKuut holds the table name at the same index.
 */
#include "ledger/formVuodenJaksoPk.h"

#include "common/kaannos.h"
#include "common/lomakeapu.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/vuorovaikutus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QString Tiedosto() { return YritysKansioPolku() + QStringLiteral("vuodpvk.oma"); }
} // namespace

formVuodenJaksoPk::formVuodenJaksoPk(Tietokanta& db, QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formVuodenJaksoPk"));
    setWindowTitle(QStringLiteral("Pääkirja koko tilikaudelta"));
    auto* a = new QVBoxLayout(this);
    lablJakso = LuoKontrolli<QLabel>(this, QStringLiteral("lablJakso"));
    lablJakso->setText(QStringLiteral("Jakso"));
    a->addWidget(lablJakso);
    auto* g = new QGridLayout;
    lablKuusta = LuoKontrolli<QLabel>(this, QStringLiteral("lablKuusta"));
    lablKuusta->setText(QStringLiteral("Kuusta"));
    lablKuuhun = LuoKontrolli<QLabel>(this, QStringLiteral("lablKuuhun"));
    lablKuuhun->setText(QStringLiteral("Kuuhun"));
    listKuusta = LuoKontrolli<QComboBox>(this, QStringLiteral("listKuusta"));
    listKuuhun = LuoKontrolli<QComboBox>(this, QStringLiteral("listKuuhun"));
    listKuut = LuoKontrolli<QComboBox>(this, QStringLiteral("listKuut"));
    // Never shown to the user: it serves as storage for the table names, from which Valinta()
    // takes the month numbers.
    listKuut->hide();
    g->addWidget(lablKuusta, 0, 0);
    g->addWidget(listKuusta, 0, 1);
    g->addWidget(lablKuuhun, 1, 0);
    g->addWidget(listKuuhun, 1, 1);
    a->addLayout(g);

    Frame3D1 = LuoKontrolli<QGroupBox>(this, QStringLiteral("Frame3D1"));
    Frame3D1->setTitle(QStringLiteral("tulostetaan"));
    auto* f = new QVBoxLayout(Frame3D1);
    // The buttons are children of the group box, which makes them exclusive among themselves:
    // choosing one clears the others.
    const auto optio = [&](const char* nimi, const QString& teksti) {
        auto* o = LuoKontrolli<QRadioButton>(Frame3D1, QString::fromLatin1(nimi));
        o->setText(teksti);
        f->addWidget(o);
        return o;
    };
    optPaperi = optio("optPaperi", QStringLiteral(" paperille"));
    optRuudulle = optio("optRuudulle", QStringLiteral("ruudulle"));
    optLevyTab = optio("optLevyTab", QStringLiteral("levylle (tab)"));
    optLevyHtml = optio("optLevyHtml", QStringLiteral("levylle html (koe)"));
    optPaperi->setChecked(true);
    a->addWidget(Frame3D1);

    chkTulostaKuukausittaisetSaldot = LuoKontrolli<QCheckBox>(this, QStringLiteral("chkTulostaKuukausittaisetSaldot"));
    chkTulostaKuukausittaisetSaldot->setText(QStringLiteral("Tulosta tilistä myös kuukausittaiset saldot"));
    a->addWidget(chkTulostaKuukausittaisetSaldot);
    a->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta));
    connect(cmndOK, &QPushButton::clicked, this, &formVuodenJaksoPk::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formVuodenJaksoPk::cmndPeruuta_Click);

    KielelleFormi(this);
    se_DebugOtsikko(this);
    // The lists are filled before the saved state is read. In the other order the saved months
    // would have no items to match, and the default range set here would replace them.
    AlustaKuustaKuuhun(db);
    se_LueFormi(Tiedosto(), this);
}

// The lists are emptied first, so a repeated call does not double the months. The default range is
// set anew each time, which drops an earlier choice.
void formVuodenJaksoPk::AlustaKuustaKuuhun(Tietokanta& db)
{
    Suojaa(632, QString(), QStringLiteral("AlustaKuustaKuuhun"), [&] {
        listKuusta->clear();
        listKuuhun->clear();
        listKuut->clear();
        for (const VuodenPkKuukausi& k : VuodenPkKuukaudet(db)) {
            // The three additions belong together. Leaving one out or sorting a single list would
            // make Valinta() pick the wrong table for a month.
            listKuut->addItem(k.taulu);
            listKuusta->addItem(k.nimi);
            listKuuhun->addItem(k.nimi);
        }
        if (listKuut->count() > 0) {
            listKuusta->setCurrentIndex(0);
            listKuuhun->setCurrentIndex(listKuuhun->count() - 1);
        }
    });
}

VuodenPkValinta formVuodenJaksoPk::Valinta() const
{
    // The number is the two characters after the first three of the table name: a name of the form
    // "abc07" gives 7. With nothing selected the index is -1, the text is empty and the result 0.
    const auto numero = [&](int i) { return listKuut->itemText(i).mid(3, 2).toInt(); };
    VuodenPkValinta v;
    v.ensimmainen = numero(listKuusta->currentIndex());
    v.viimeinen = numero(listKuuhun->currentIndex());
    v.kuukausisaldot = chkTulostaKuukausittaisetSaldot->isChecked();
    return v;
}

void formVuodenJaksoPk::cmndOK_Click()
{
    // With no journals there is nothing to choose, and OK leaves the form open without a message.
    if (listKuut->count() == 0)
        return;
    const VuodenPkValinta v = Valinta();
    // A single month is allowed: 3 to 3 passes, 3 to 2 is refused. This comes before the saving,
    // so a refused range does not reach the file.
    if (v.viimeinen < v.ensimmainen) {
        MsgBox(KielelleRuu(QStringLiteral("Jakso ei voi päättyä ennen kuin se alkaa")));
        return;
    }
    // The form closes as accepted only if the save succeeded; otherwise it stays open.
    if (se_TallennaFormi(Tiedosto(), this))
        Hyvaksy();
}

// Leaves without saving, so the file keeps its earlier choices.
void formVuodenJaksoPk::cmndPeruuta_Click() { Peru(); }
