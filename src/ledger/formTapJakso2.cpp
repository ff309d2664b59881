/*
 * Builds the dialog's controls in code, fills them, and on OK turns them into one listing run. The
 * account list comes from its file when the form opens and goes back there on OK. Valinta()
 * gathers accounts, months and the search into a TapJaksoValinta, which is checked before anything
 * is listed. The same selection then goes either to the paper run or, row by row, to the clipboard
 * builder. The balance update runs before the listing when the listing reads the open month's
 * columns, otherwise after it.
 */
#include "ledger/formTapJakso2.h"

#include "common/asetukset.h"
#include "common/kaannos.h"
#include "common/lomakeapu.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "journal/saldopaivitys.h"
#include "ledger/paakirjatoiminnot.h"
#include "ledger/tapjaksopaperi.h"
#include "ledger/vuodenpk.h"
#include "output/kohteet.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/vuorovaikutus.h"
#include "printouts/pvksarakkeet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// One line of text in the company folder: the account list, read when the form opens and rewritten
// on OK. The other choices on the form start from their defaults at each opening.
QString Tiedosto() { return YritysKansioPolku() + QStringLiteral("taseerta.oma"); }
} // namespace

// The controls are made and connected first and filled afterwards inside the guard, so an error
// while reading the months or the file still leaves a form with working buttons.
formTapJakso2::formTapJakso2(Kirjanpitoistunto& istunto, QWidget* parent) : Lomake(parent), istunto_(istunto)
{
    setObjectName(QStringLiteral("formTapJakso2"));
    setWindowTitle(QStringLiteral("Tase-erittelyt valituista tapahtumista"));
    auto* a = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    int rivi = 0;
    const auto nimio = [&](const char* nimi, const QString& teksti) {
        auto* l = LuoKontrolli<QLabel>(this, QString::fromLatin1(nimi));
        l->setText(teksti);
        return l;
    };
    // Label and field share a grid row, and the counter moves on with the field. The hint under
    // the account field has no label of its own, so it advances the counter itself.
    const auto lisaa = [&](QLabel* l, QWidget* w) {
        g->addWidget(l, rivi, 0);
        g->addWidget(w, rivi++, 1);
    };
    textTilinumerot = LuoKontrolli<QLineEdit>(this, QStringLiteral("textTilinumerot"));
    lisaa(nimio("lablTilinumerot", QStringLiteral("Tilinumerot")), textTilinumerot);
    g->addWidget(nimio("lablVinkki", QStringLiteral("(esim. 1700-1730,2000,2300-2399,2462)")), rivi++, 1);
    listKuusta = LuoKontrolli<QComboBox>(this, QStringLiteral("listKuusta"));
    lisaa(nimio("lablKuusta", QStringLiteral("Kuusta")), listKuusta);
    listKuuhun = LuoKontrolli<QComboBox>(this, QStringLiteral("listKuuhun"));
    lisaa(nimio("lablKuuhun", QStringLiteral("Kuuhun")), listKuuhun);
    listKentta = LuoKontrolli<QComboBox>(this, QStringLiteral("listKentta"));
    lisaa(nimio("Label2", QStringLiteral("Kenttä")), listKentta);
    textEtsittava = LuoKontrolli<QLineEdit>(this, QStringLiteral("textEtsittava"));
    textEtsittava->setText(QStringLiteral("x"));
    lisaa(nimio("lablTekstiä", QStringLiteral("sisältää")), textEtsittava);
    lstAlatunnisteenKorkeus = LuoKontrolli<QComboBox>(this, QStringLiteral("lstAlatunnisteenKorkeus"));
    lisaa(nimio("lablAlatunniste", QStringLiteral("Alatunnisteen korkeus (cm)")), lstAlatunnisteenKorkeus);
    a->addLayout(g);
    chkSivunvaihtoTilienValissa = LuoKontrolli<QCheckBox>(this, QStringLiteral("chkSivunvaihtoTilienValissa"));
    chkSivunvaihtoTilienValissa->setText(QStringLiteral("Vaihda sivua tilin vaihtuessa"));
    a->addWidget(chkSivunvaihtoTilienValissa);
    chkVainEkaOtsikko = LuoKontrolli<QCheckBox>(this, QStringLiteral("chkVainEkaOtsikko"));
    chkVainEkaOtsikko->setText(QStringLiteral("&Otsikot vain 1. sivulle"));
    a->addWidget(chkVainEkaOtsikko);
    framTulostetaan = LuoKontrolli<QGroupBox>(this, QStringLiteral("framTulostetaan"));
    framTulostetaan->setTitle(QStringLiteral("Tulostetaan"));
    auto* f = new QVBoxLayout(framTulostetaan);
    optPaperi = LuoKontrolli<QRadioButton>(framTulostetaan, QStringLiteral("optPaperi"));
    optPaperi->setText(QStringLiteral("P&aperille"));
    optLeikeTab = LuoKontrolli<QRadioButton>(framTulostetaan, QStringLiteral("optLeikeTab"));
    optLeikeTab->setText(QStringLiteral("L&eikepöydälle (tab)"));
    optPaperi->setChecked(true);
    f->addWidget(optPaperi);
    f->addWidget(optLeikeTab);
    a->addWidget(framTulostetaan);
    a->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta));
    cmndOK->setDefault(true);
    connect(cmndOK, &QPushButton::clicked, this, &formTapJakso2::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formTapJakso2::cmndPeruuta_Click);

    Suojaa(640, QString(), QStringLiteral("Form_Load"), [&] {
        KielelleFormi(this);
        se_DebugOtsikko(this);
        // The serial travels as item data, so Valinta() depends neither on the shown month name
        // nor on the position in the list.
        for (const VuodenPkKuukausi& k : VuodenPkKuukaudet(istunto_.db())) {
            listKuusta->addItem(k.nimi, k.numero);
            listKuuhun->addItem(k.nimi, k.numero);
        }
        // The default range runs from the first listed month to the last. With no months the lists
        // stay empty, and Valinta() then gives 0 for both ends.
        if (listKuusta->count() > 0) {
            listKuusta->setCurrentIndex(0);
            listKuuhun->setCurrentIndex(listKuuhun->count() - 1);
        }
        lstAlatunnisteenKorkeus->addItems({QStringLiteral("0"), QStringLiteral("1.5"), QStringLiteral("2"),
                                           QStringLiteral("2.5"), QStringLiteral("3")});
        lstAlatunnisteenKorkeus->setCurrentIndex(3);
        textTilinumerot->setText(fe_LueEkaRivi(Tiedosto()).trimmed());
        // The order is binding: the position becomes the item data and is used as the journal's
        // field number. "Selite2" stands at position 6, and kSelite2 below is used as a list
        // position, so a name added in the middle would shift both.
        const char* const kentat[] = {"Tositenumero", "Päivämäärä", "Tositelaji", "Kustannuspaikka", "Laskunnumero",
                                      "Selite1",      "Selite2",    "Debet",      "Kredit",          "Summa"};
        for (int i = 0; i < 10; ++i) listKentta->addItem(KielelleRuu(QString::fromUtf8(kentat[i])), i);
        listKentta->setCurrentIndex(kSelite2);
    });
}

// The account list is trimmed here, but the search text is taken as it stands in its field.
// Members not set here keep the defaults of TapJaksoValinta.
TapJaksoValinta formTapJakso2::Valinta() const
{
    TapJaksoValinta v;
    v.tilinumerot = textTilinumerot->text().trimmed();
    v.ensimmainen = listKuusta->currentData().toInt();
    v.viimeinen = listKuuhun->currentData().toInt();
    v.merkinta = TapMerkinta{listKentta->currentData().toInt(), textEtsittava->text()};
    return v;
}

void formTapJakso2::cmndPeruuta_Click() { Peru(); }

void formTapJakso2::cmndOK_Click()
{
    Suojaa(639, QString(), QStringLiteral("cmndOK_Click"), [&] {
        se_TrimmaaTekstikentat(this);
        // Saved before the selection is checked, so a list that is refused below is still there at
        // the next opening for correcting.
        se_KirjoitaTiedosto(Tiedosto(), textTilinumerot->text().trimmed());
        const TapJaksoValinta v = Valinta();
        // An empty text means the selection is accepted. Otherwise the message is shown and the
        // form stays open with its values.
        const QString virhe = TapJaksonTarkistus(v);
        if (!virhe.isEmpty()) {
            MsgBox(KielelleRuu(virhe), vbExclamation);
            return;
        }
        // The answer decides the order. If the listing reads the open month's balance columns,
        // they must be brought up to date first or it would show old figures; if not, the update
        // can wait until the listing is done.
        const bool ennen = TapJaksoLukeeAvoimenKuunSarakkeet(istunto_, v.ensimmainen);
        if (ennen) PaivitaTamanKuunSaldot(istunto_, QStringLiteral("tulostetaan"));
        const PvkSarakkeet s = PvkSarakkeetNyt();
        const TapJaksoTeksti x{QString(), listKuusta->currentText(), listKuuhun->currentText(), false};
        if (optPaperi->isChecked()) {
            TapJaksoPaperi paperi;
            paperi.alatunniste = lstAlatunnisteenKorkeus->currentText().toDouble();
            paperi.vainEkaOtsikko = chkVainEkaOtsikko->isChecked();
            paperi.sivunvaihtoTilienValissa = chkSivunvaihtoTilienValissa->isChecked();
            // A false result leaves the dialog open: neither the later balance update nor
            // Hyvaksy() is reached.
            if (!TapJaksoPaperille(istunto_.db(), s, v, x, paperi))
                return;
        } else {
            // The rows are collected first and put on the clipboard in one go at the end. The
            // result of Lisaa is handed back to the row producer. Footer height, page breaks and
            // the heading choice play no part in this branch.
            Leikerakentaja leike;
            TapJaksoLeikerivit(istunto_.db(), s, v, x, [&](const QString& r) { return leike.Lisaa(r); });
            leike.Leikepoydalle();
        }
        if (!ennen) PaivitaSaldotListauksenJalkeen(istunto_);
        Hyvaksy();
    });
}
