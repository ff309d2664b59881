/*
 * Turns a transactions csv into clipboard text, either as journal rows or as one of two dividend
 * listings. The constructor lays out a grid of account boxes, one row per role and one column per
 * currency, and then loads the stored settings over the defaults. Both click handlers get the file
 * text from Sisalto, pass it to a converter and receive either a TuontiVirhe or a Tulos. The
 * clipboard is touched after a successful conversion, so a failed one leaves its content alone.
 * The settings are stored again when the window hides.
 */
#include "imports/csv/frmYhdistaNordnet.h"

#include "common/globals.h"
#include "common/kielto.h"
#include "common/lomakeapu.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "common/tiedostovalinnat.h"
#include "company/yritysovi.h"
#include "imports/csv/valittajacsv.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace valittajacsv;

namespace {

// Read at the end of the constructor and written in hideEvent; both skip it when gTyoKansio is
// empty, as the path would then lack its folder.
QString AsetusPolku() { return gTyoKansio + QStringLiteral("nordnet.oma"); }

// Row headings matched to Roolit() by position alone. The constructor indexes this array up to
// Roolit().size(), so a role added there needs its heading here at the same place; a missing one
// would be read past the end of the array.
const char* kRooliOtsikot[] = {"Valuuttatili", "arvopaperiostot", "arvopaperimyynnit", "Osingot",
                               "Ennakonpidätys osingoista", "Pääomanpalautus", "Välityspalkkio myynnistä",
                               "Korkotulo talletuksista", "aputili sisäisiin siirtoihin", "Maksu alv (lajimaksu, sms)",
                               "Alv maksusta", "Maksu veroton (Adr fee)", "Lainakorko", "Ulkom.kuponkivero (hyvitys)",
                               "Lähdevero (talletuksista)"};

}  // namespace

frmYhdistaNordnet::frmYhdistaNordnet(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmYhdistaNordnet"));
    setWindowTitle(QStringLiteral("Nordnet - salkun tapahtumat leikepöydälle Tamlor kirjanpitoon liitettäväksi - "
                                  "testiprojekti arvopaperikaupan kirjanpitoon"));
    se_DebugOtsikko(this);
    auto* l = new QHBoxLayout(this);
    auto* ohje = new QGroupBox(QStringLiteral(" Ohje "), this);
    auto* ol = new QVBoxLayout(ohje);
    auto* ohjeteksti = new QLabel(QStringLiteral(
        "Toiminto tuo Nordnetistä csv-tiedostoksi tallennetun \"tapahtumat ja laskelmat\" -raportin leikepöydälle "
        "päiväkirjaan liitettäväksi.\n\n1) Kirjaudu Nordnettiin\n2) Salkku / Tapahtumat ja laskelmat\n"
        "3) Valitse aikaväliksi haluamasi kuukausi \n4) Tallenna *.csv valinnalla \"tapahtumat exeliin\"\n"
        "5) Lue tällä toiminnolla *.csv\n6) Siirry päiväkirjan kirjaustilaan ja valitse muokkaa/liitä leikepöydältä\n\n"
        "HUOM: Tämä on täysin kokeellinen toiminto. \nVoi olla, että kaikki luvut eivät tule\n"
        "ja että osa luvuista on alkuperäisessä valuutassaan\nKäyttö omalla vastuulla\nKaikki palaute tervetullutta"),
        ohje);
    ohjeteksti->setWordWrap(true);
    ol->addWidget(ohjeteksti);
    l->addWidget(ohje);

    auto* oikea = new QVBoxLayout;
    auto* kehys = new QGroupBox(QStringLiteral("Kirjanpitotilit"), this);
    auto* g = new QGridLayout(kehys);
    // Row 0 holds the currencies and column 0 the role headings, which is why both indices are
    // shifted by one when the boxes are placed.
    for (int v = 0; v < Valuutat().size(); ++v) g->addWidget(new QLabel(Valuutat()[v], kehys), 0, v + 1);
    const Tilit oletus = Tilit::Oletukset();
    for (int r = 0; r < Roolit().size(); ++r) {
        g->addWidget(new QLabel(QString::fromUtf8(kRooliOtsikot[r]), kehys), r + 1, 0);
        for (int v = 0; v < Valuutat().size(); ++v) {
            // Currency and role joined, for example "USD" and "osto" to "USDosto". The same key
            // picks the default account, names the box and later carries the typed account to
            // Muunna, so its form must stay the same in all three.
            const QString avain = Valuutat()[v] + Roolit()[r];
            auto* e = new QLineEdit(oletus.tili.value(avain), kehys);
            e->setObjectName(QStringLiteral("txt") + avain);
            e->setMaximumWidth(70);
            tilit.insert(avain, e);
            g->addWidget(e, r + 1, v + 1);
        }
    }
    oikea->addWidget(kehys);
    auto* tiedosto = new QHBoxLayout;
    txtTd = new QLineEdit(this);
    txtTd->setObjectName(QStringLiteral("txtTd"));
    Command2 = new QPushButton(QStringLiteral("Valitse tiedosto"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    tiedosto->addWidget(txtTd, 1);
    tiedosto->addWidget(Command2);
    oikea->addLayout(tiedosto);
    chkJatto = new QCheckBox(QStringLiteral("Jätä JÄTTÖ, OTTO, VAIHTO pois (tarkista, ettei jättänyt pois tarpeellista)"), this);
    chkJatto->setObjectName(QStringLiteral("chkJatto"));
    chkEiNollariveja = new QCheckBox(QStringLiteral("Jätä nollasummaiset rivit pois"), this);
    chkEiNollariveja->setObjectName(QStringLiteral("chkEiNollariveja"));
    oikea->addWidget(chkJatto);
    oikea->addWidget(chkEiNollariveja);
    auto* napit = new QHBoxLayout;
    cmdMuunna = new QPushButton(QStringLiteral("Muunna Leikepöydälle"), this);
    cmdMuunna->setObjectName(QStringLiteral("cmdMuunna"));
    cmd70lom[0] = new QPushButton(QStringLiteral("Lomake 70 erittely leikepöydälle"), this);
    cmd70lom[1] = new QPushButton(QStringLiteral("Apulistaus leikepöydälle"), this);
    cmdPeruuta = new QPushButton(QStringLiteral("Peruuta"), this);
    cmdPeruuta->setObjectName(QStringLiteral("cmdPeruuta"));
    napit->addWidget(cmdMuunna);
    for (int i = 0; i < 2; ++i) {
        cmd70lom[i]->setObjectName(QStringLiteral("cmd70lom"));
        napit->addWidget(cmd70lom[i]);
        // Both buttons carry the same object name, so the handler learns which was pressed from
        // the index. It is captured by value, because i no longer exists when the click comes.
        connect(cmd70lom[i], &QPushButton::clicked, this, [this, i] { cmd70lom_Click(i); });
    }
    napit->addWidget(cmdPeruuta);
    oikea->addLayout(napit);
    txtTulos = new QPlainTextEdit(this);
    txtTulos->setObjectName(QStringLiteral("txtTulos"));
    txtTulos->setReadOnly(true);
    txtTulos->setMaximumHeight(120);
    oikea->addWidget(txtTulos);
    l->addLayout(oikea, 1);

    connect(cmdMuunna, &QPushButton::clicked, this, [this] { cmdMuunna_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { Peru(); });
    connect(Command2, &QPushButton::clicked, this, [this] {
        se_ValitseTiedosto(txtTd, gTyoKansio, QStringLiteral("Luetaan Nordnet tapahtumat ja laskelmat -csv tiedosto)"),
                           QStringLiteral("csv erotintiedosto (*.csv)|*.csv||"), QStringLiteral("csv"));
        txtTd->setText(txtTd->text().toLower());
        // Choosing an existing file starts the conversion at once, so the clipboard can be
        // replaced without a press of cmdMuunna.
        if (fe_OnkoTiedosto(txtTd->text())) cmdMuunna_Click();
    });
    // Comes last because the boxes must exist to receive the stored values, which then take the
    // place of the defaults set above.
    if (!gTyoKansio.isEmpty()) se_LueFormi(AsetusPolku(), this);
}

// Saving here stores the accounts and choices whatever hides the window, so the buttons need no
// saving of their own.
void frmYhdistaNordnet::hideEvent(QHideEvent* e)
{
    if (!gTyoKansio.isEmpty()) se_TallennaFormi(AsetusPolku(), this);
    Lomake::hideEvent(e);
}

// Reads the chosen file for both handlers. On false the caller must stop; sisalto is then left
// untouched. A missing path or file is explained to the user here and the focus moves to the file
// button, whereas a refusal by SaakoAvataYrityksenTiedoston returns without a message from this
// method.
bool frmYhdistaNordnet::Sisalto(QString& sisalto)
{
    const QString polku = txtTd->text().trimmed();
    if (polku.isEmpty()) {
        MsgBox(QStringLiteral("Valitse tiedosto"));
        Command2->setFocus();
        return false;
    }
    if (!fe_OnkoTiedosto(polku)) {
        MsgBox(QStringLiteral("Tiedostoa ei löydy tai sitä ei voi lukea"));
        Command2->setFocus();
        return false;
    }
    if (!SaakoAvataYrityksenTiedoston(polku)) return false;
    sisalto = LueTekstiTunnistaen(polku);
    return true;
}

// Converts the file with the accounts now in the boxes, not with the stored ones. Leaving early,
// whether for a missing file, a conversion error or an exception, skips the closing question.
void frmYhdistaNordnet::cmdMuunna_Click()
{
    QString sisalto;
    try {
        if (!Sisalto(sisalto)) return;
        Tilit t;
        // The table goes over whole: a box left empty is passed as an empty account under its key,
        // not left out.
        for (auto it = tilit.cbegin(); it != tilit.cend(); ++it) t.tili.insert(it.key(), it.value()->text().trimmed());
        Valinnat v;
        v.jatto = chkJatto->isChecked();
        v.eiNollariveja = chkEiNollariveja->isChecked();
        Muunnostulos m;
        QString jalki;
        {
            // The inner block ends the life of tiimalasi right after the conversion, before a
            // message box can open. That is why m and jalki are declared outside it.
            Tiimalasi tiimalasi;
            m = Muunna(sisalto, txtTd->text().trimmed(), t, v, &jalki);
        }
        // Shown before the result is examined, so the trace is there to read after a failed
        // conversion too.
        txtTulos->setPlainText(jalki);
        // The error branch returns ahead of TyhjennaLeikepoyta, which is what makes the message's
        // promise of an unchanged clipboard true.
        if (const auto* virhe = std::get_if<TuontiVirhe>(&m)) {
            MsgBox(QStringLiteral("Tiedostoa %1 ei muunnettu: rivi %2: %3. Leikepöytää ei muutettu.")
                       .arg(virhe->tiedosto).arg(virhe->rivi).arg(virhe->syy),
                   vbExclamation);
            return;
        }
        const Tulos& tulos = std::get<Tulos>(m);
        TyhjennaLeikepoyta();
        AsetaLeikepoytaTeksti(tulos.teksti);
    } catch (...) {
        // Catches whatever was thrown, logs it and returns, so the question below cannot claim
        // that something was copied.
        se_KirjaaPoikkeus(std::current_exception(), 2085, QStringLiteral("frmYhdistaNordnet"),
                          QStringLiteral("cmdMuunna_Click"));
        return;
    }
    // Answering no keeps the window open with its file and accounts, ready for the dividend
    // listings.
    if (MsgBox(QStringLiteral("Kopioitu leikepöydälle. Liitä kirjaustilassa viennit kirjanpitoon. Suljetaanko ikkuna"),
               vbYesNo | vbQuestion, QStringLiteral("KOPIOITU LEIKEPÖYDÄLLE")) == vbYes)
        Hyvaksy();
}

// Makes a dividend listing of the same file, without using the account boxes. The index goes to
// Osinkolistaus and also picks the message below: 0 is the form 70 breakdown, 1 the auxiliary
// list. The two uses must agree with the order of the buttons in the constructor.
void frmYhdistaNordnet::cmd70lom_Click(int indeksi)
{
    QString sisalto;
    // Declared outside the try block because the message after it reports the row count.
    int n = 0;
    try {
        if (!Sisalto(sisalto)) return;
        const Muunnostulos m = Osinkolistaus(sisalto, txtTd->text().trimmed(), indeksi);
        if (const auto* virhe = std::get_if<TuontiVirhe>(&m)) {
            MsgBox(QStringLiteral("Tiedostoa %1 ei luettu: rivi %2: %3. Leikepöytää ei muutettu.")
                       .arg(virhe->tiedosto).arg(virhe->rivi).arg(virhe->syy),
                   vbExclamation);
            return;
        }
        n = std::get<Tulos>(m).rivit;
        TyhjennaLeikepoyta();
        AsetaLeikepoytaTeksti(std::get<Tulos>(m).teksti);
    } catch (...) {
        se_KirjaaPoikkeus(std::current_exception(), 20850, QStringLiteral("frmYhdistaNordnet"),
                          QStringLiteral("cmdMuunna_Click"));
        return;
    }
    // The first line takes the row count and the last one is the question that the yes and no
    // buttons answer, so new lines belong between them.
    QStringList viesti;
    QString otsikko;
    if (indeksi == 0) {
        viesti = {QStringLiteral("Kopioitu leikepöydälle %1 riviä.").arg(n), QStringLiteral("FI -alkuiset isin koodit jätetty pois."),
                  QStringLiteral("Tarkista liittämällä Muistioon."),
                  QStringLiteral("Jos näyttää ok, liitä tuloveroilmoituksen 70-ikkunan oikean laidan taulukkoon."),
                  QStringLiteral("HUOM: Tarkista onko verosopimus voimassa ja mikä on verosopimuksen mukainen prosentti."),
                  QStringLiteral("Ohjelmassa tietoa ei ole, vaan se käyttää oletuksena 15%."),
                  QStringLiteral("HUOM2: Jos on osingon korjauksia, korjaa/poista na listalta käsin."),
                  QStringLiteral("Suljetaanko ikkuna")};
        otsikko = QStringLiteral("KOPIOITU LEIKEPÖYDÄLLE LOM70 erittely. TARKASTELE ENSIN MUISTIOSSA/TAULUKKOLASKENNASSA");
    } else {
        viesti = {QStringLiteral("Kopioitu leikepöydälle APULISTAUS (%1 riviä), jossa on mukana jakajayhtiön tikkeri ja osingonjakotiedot.").arg(n),
                  QStringLiteral("FI -alkuiset isin koodit jätetty pois."),
                  QStringLiteral("Liitä taulukkolaskentaan ja vertaa Nordnetin Tapahtumat ja laskelman listaukseen."),
                  QStringLiteral("HUOM: Tarkista onko verosopimus voimassa ja mikä on verosopimuksen mukainen prosentti."),
                  QStringLiteral("Ohjelmassa tietoa ei ole, vaan se käyttää oletuksena 15%."),
                  QStringLiteral("HUOM2: Jos on osingon korjauksia, korjaa/poista ne listalta käsin."),
                  QStringLiteral("Suljetaanko ikkuna")};
        otsikko = QStringLiteral("KOPIOITU LEIKEPÖYDÄLLE APULISTAUS. TARKASTELE MUISTIOSSA/TAULUKKOLASKENNASSA");
    }
    if (MsgBox(viesti.join(QLatin1Char('\n')), vbYesNo | vbQuestion, otsikko) == vbYes) Hyvaksy();
}
