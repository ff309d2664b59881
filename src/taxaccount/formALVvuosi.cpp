/*
 * Lets the user pick one or two runs of months from the periods found under the company folder and
 * prints a yearly VAT statement of them. The constructor reads the periods once into kaudet_, and
 * the drop-downs are then filled in a chain: company, period, months. Each step clears what
 * depends on it, and taulut_ holds the journals behind the month lists at the same indexes. OK
 * turns the rows into month ranges with Valinnat, has them calculated against the open session and
 * printed, and hides the window.
 */
#include "taxaccount/formALVvuosi.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/tiimalasi.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

formALVvuosi::formALVvuosi(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formALVvuosi"));
    setWindowTitle(QStringLiteral("ALV-vuosi-ilmoitus"));
    auto* a = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    textYritys = LuoKontrolli<QLineEdit>(this, QStringLiteral("textYritys"));
    textVuosi = LuoKontrolli<QLineEdit>(this, QStringLiteral("textVuosi"));
    g->addWidget(new QLabel(QStringLiteral("Yritys"), this), 0, 0);
    g->addWidget(textYritys, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Vuosi"), this), 0, 3);
    g->addWidget(textVuosi, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Mukaan otetaan seuraavat kuukaudet:"), this), 1, 0, 1, 5);
    g->addWidget(new QLabel(QStringLiteral("Kuusta"), this), 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Kuuhun"), this), 2, 3);
    for (int i = 0; i < 2; ++i) {
        listYritys[i] = LuoKontrolli<QComboBox>(this, QStringLiteral("listYritys"), i);
        listTilikausi[i] = LuoKontrolli<QComboBox>(this, QStringLiteral("listTilikausi"), i);
        listKuusta[i] = LuoKontrolli<QComboBox>(this, QStringLiteral("listKuusta"), i);
        listKuuhun[i] = LuoKontrolli<QComboBox>(this, QStringLiteral("listKuuhun"), i);
        g->addWidget(listYritys[i], 3 + i, 0);
        g->addWidget(listTilikausi[i], 3 + i, 1);
        g->addWidget(listKuusta[i], 3 + i, 2);
        g->addWidget(listKuuhun[i], 3 + i, 3);
        // The activated signal comes from a choice by the user, not from setCurrentIndex. Code
        // that presets a row must therefore call AsetaListTilikausi or AsetaKuustaKuuhun itself,
        // as the defaults below do.
        connect(listYritys[i], &QComboBox::activated, this, [this, i] {
            Suojaa(462, QString(), QStringLiteral("listYritys_Click"), [&] { AsetaListTilikausi(i); });
        });
        connect(listTilikausi[i], &QComboBox::activated, this, [this, i] {
            Suojaa(460, QString(), QStringLiteral("listTilikausi_Click"), [&] { AsetaKuustaKuuhun(i); });
        });
    }
    a->addLayout(g);
    a->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta));
    connect(cmndOK, &QPushButton::clicked, this, &formALVvuosi::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formALVvuosi::cmndPeruuta_Click);

    Suojaa(459, QString(), QStringLiteral("Form_Load"), [&] {
        KielelleFormi(this);
        if (gDebugTila == -1) setWindowTitle(windowTitle() + QStringLiteral(" - formALVvuosi"));
        textYritys->setText(gYrityksenNimi);
        // The year before the current one is offered: during 2025 the field starts as 2024. The
        // text goes to the printout as typed and does not limit which months are taken.
        textVuosi->setText(QString::number(QDate::currentDate().year() - 1));
        // kaudet_ has to be read before the company lists are filled and the defaults set, since
        // both steps depend on it.
        Suojaa(464, QString(), QStringLiteral("PoimiYritystenTiedot"),
               [&] { kaudet_ = PoimiYritystenTiedot(gYritysKansio); });
        Suojaa(453, QString(), QStringLiteral("AlustaListYritys"), [&] {
            for (QComboBox* l : listYritys) {
                l->clear();
                // The blank first entry stands for an unused row: a single space matches no
                // ordinary company name, so the period and month lists stay empty and Valinnat
                // skips the row.
                l->addItem(QStringLiteral(" "));
                l->setCurrentIndex(0);
                // kaudet_ has one entry per period, so a company with three periods comes up three
                // times but is listed once.
                for (const AlvVuosiKausi& k : kaudet_)
                    if (l->findText(k.yritys, Qt::MatchExactly) < 0) l->addItem(k.yritys);
            }
        });
        // Only the first row gets defaults; the second stays blank. If the open period is not in
        // the list, the first period picked by AsetaListTilikausi stays chosen.
        Suojaa(456, QString(), QStringLiteral("AsetaOletusarvot"), [&] {
            const int y = listYritys[0]->findText(gYrityksenNimi, Qt::MatchExactly);
            if (y < 0) return;
            listYritys[0]->setCurrentIndex(y);
            AsetaListTilikausi(0);
            const int t = listTilikausi[0]->findText(gTilikaudenNimi, Qt::MatchExactly);
            if (t < 0) return;
            listTilikausi[0]->setCurrentIndex(t);
            AsetaKuustaKuuhun(0);
        });
    });
}

// Empties the period list and everything below it before refilling, so no months of the former
// company remain. The first period is chosen at once and its months are loaded through
// AsetaKuustaKuuhun.
void formALVvuosi::AsetaListTilikausi(int i)
{
    Suojaa(455, QString(), QStringLiteral("AsetaListTilikausi"), [&] {
        listTilikausi[i]->clear();
        listKuusta[i]->clear();
        listKuuhun[i]->clear();
        taulut_[i].clear();
        for (const AlvVuosiKausi& k : kaudet_)
            if (k.yritys == listYritys[i]->currentText()) listTilikausi[i]->addItem(k.tilikausi);
        if (listTilikausi[i]->count() > 0) {
            listTilikausi[i]->setCurrentIndex(0);
            AsetaKuustaKuuhun(i);
        }
    });
}

// Gives the first period matching both names shown on row i, or null when none does. The pointer
// leads into kaudet_, so it holds only as long as that vector is left unchanged.
const AlvVuosiKausi* formALVvuosi::Kausi(int i) const
{
    for (const AlvVuosiKausi& k : kaudet_)
        if (k.yritys == listYritys[i]->currentText() && k.tilikausi == listTilikausi[i]->currentText()) return &k;
    return nullptr;
}

// Keeps both month lists and taulut_[i] in step: index m means the same journal in all three, and
// Valinnat relies on that. They are cleared together even when no period is found.
void formALVvuosi::AsetaKuustaKuuhun(int i)
{
    Suojaa(454, QString(), QStringLiteral("AsetaKuustaKuuhun"), [&] {
        listKuusta[i]->clear();
        listKuuhun[i]->clear();
        taulut_[i].clear();
        const AlvVuosiKausi* k = Kausi(i);
        if (!k) return;
        taulut_[i] = KaudenPaivakirjat(k->polku);
        for (const QString& t : taulut_[i]) {
            listKuusta[i]->addItem(PaivakirjanKuukausi(t));
            listKuuhun[i]->addItem(PaivakirjanKuukausi(t));
        }
        if (!taulut_[i].isEmpty()) {
            listKuusta[i]->setCurrentIndex(0);
            // With the last month preselected the whole period is taken by default: 12 journals
            // give the range 0 to 11.
            listKuuhun[i]->setCurrentIndex(listKuuhun[i]->count() - 1);
        }
    });
}

std::vector<AlvVuosiOsa> formALVvuosi::Valinnat() const
{
    std::vector<AlvVuosiOsa> osat;
    for (int i = 0; i < 2; ++i) {
        if (listTilikausi[i]->count() == 0) continue;
        const AlvVuosiKausi* k = Kausi(i);
        if (!k) continue;
        AlvVuosiOsa osa{k->polku, {}};
        // Both ends are included: first index 2 and last index 4 add journals 2, 3 and 4. An index
        // of -1 from an empty list, or a first month later than the last, adds none.
        for (int m = listKuusta[i]->currentIndex(); m >= 0 && m <= listKuuhun[i]->currentIndex(); ++m)
            osa.taulut << taulut_[i].value(m);
        osat.push_back(osa);
    }
    return osat;
}

void formALVvuosi::TulostaALVvuosiIlmoitus()
{
    Tiimalasi tiimalasi;
    Suojaa(465, QString(), QStringLiteral("TulostaALVvuosiIlmoitus"), [&] {
        Kirjanpitoistunto* istunto = AvoinIstunto();
        if (!istunto) throw Virhe(virhe::ObjektiEiKelpaa, QStringLiteral("Tilikausi ei ole auki"));
        // Only the first row is required; Valinnat leaves out a second row without periods.
        if (listTilikausi[0]->count() == 0 || !Kausi(0))
            throw Virhe(virhe::ObjektiEiKelpaa, QStringLiteral("Ensimmäisen rivin tilikausi puuttuu"));
        const auto rivit = LaskeALVvuosi(istunto->db(), Valinnat());
        TulostaALVvuosi(textYritys->text(), textVuosi->text(), rivit);
    });
}

void formALVvuosi::cmndOK_Click()
{
    Suojaa(457, QString(), QStringLiteral("cmndOK_Click"), [&] {
        TulostaALVvuosiIlmoitus();
        hide();
    });
}

void formALVvuosi::cmndPeruuta_Click()
{
    Suojaa(458, QString(), QStringLiteral("cmndPeruuta_Click"), [&] { hide(); });
}
