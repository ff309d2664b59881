/*
 * Collects new accounts in parallel lists of controls, one row per account, checks their numbers
 * and offers the result as a list; it writes nothing to the chart itself. The constructor builds
 * the first rows and calls Form_Load, which adds the rest, fills the breakdown lists and puts the
 * construction-service accounts in the first four rows. cmdLisaa_Click closes the window only
 * after TarkistaTilit has passed, and the caller then reads LisattavatTilit from the hidden
 * window. Index k must mean the same row in all five lists, so rows are created only through
 * luoRivi.
 */
#include "chart/formLisaaUseampiTili.h"

#include "chart/tilinumero.h"
#include "chart/tkaglobaalit.h"
#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomakeapu.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "common/tekstit.h"
#include "common/tukityokalut.h"
#include "common/tiedostot.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A number or name box at fault.
constexpr quint32 kVaaleanPunainen = 12632319;
constexpr double kRivivali = 360;  // twips from one row to the next

// Column positions in ruudukko_, used for the headings and the rows alike, so a new column needs a
// place here and in luoRivi.
enum Sarake { SarNumero, SarAlv, SarNimi, SarSelite, SarTase };

// Items of the breakdown list. The first character of an item is the code that gets stored,
// because LisattavatTilit cuts it out with left(1); a new item must therefore start with its code,
// or with a space when the code is to be empty.
const QStringList& taseerittelyt()
{
    static const QStringList t = {
        QString(),
        QStringLiteral("S - vain tilin loppusaldo"),
        QStringLiteral("T - koko tilikauden kaikki tapahtumat ja loppusaldo"),
        QStringLiteral("2 - kahden viimeisen päiväkirjan tapahtumat ja loppusaldo"),
        QStringLiteral("Y - tilinavaussaldo, lisäykset yhtenä rivinä, vähennykset yhtenä rivinä ja loppusaldo"),
        QStringLiteral("  - ei oteta mukaan tase-erittelyyn"),
    };
    return t;
}

// The texts are UTF-8 literals and are turned into QString with fromUtf8 when they are put in the
// boxes.
struct RakPTili {
    const char* numero;
    const char* koodi;
    const char* nimi;
};
// The order here is the order of the rows on screen: entry 0 goes to row 0. The table may not grow
// past the number of rows that exist when AsetaRakPTilit runs.
const RakPTili kRakPTilit[] = {
    {"1533", "RV", "Rak.palveluosto ALV-saaminen"},
    {"2478", "RS", "Rak.palveluosto ALV-velka"},
    {"3042", "RM", "Rakentamispalvelun myynti"},
    {"4055", "RHV24", "Rakentamispalvelun ostot 24%"},
};

// Marks a box as faulty by changing only the background colour of its palette. Setting an empty
// QPalette removes the override, so the box takes its colours from its parent and the style again.
void punaiseksi(QLineEdit* e, bool punainen)
{
    if (!punainen) {
        e->setPalette(QPalette());
        return;
    }
    QPalette p = e->palette();
    p.setColor(QPalette::Base, VbVari(kVaaleanPunainen));
    e->setPalette(p);
}

// Outer spaces go first, then line breaks, which a pasted text may carry into a one-line box.
QString puhdas(const QLineEdit* e) { return fe_IlmanRivinvaihtoja(e->text().trimmed()); }

// A page of the maker's site on VAT coding. The address is a program setting
// (velmo.oma) so it can follow the site; the maker's address is the default.
// Opened in the user's browser; an address that does not open is offered to
// the clipboard.
void avaaNettisivu(const QString& avain, const QString& oletus)
{
    // An empty or absent setting falls back to the address given by the caller.
    QString osoite = LuePerustieto(QStringLiteral("yleinen"), avain);
    if (osoite.isEmpty()) osoite = oletus;
    se_AvaaUrl(osoite);
}

}  // namespace

QString LisaaUseampiTiliOletukset() { return fe_apppath() + QStringLiteral("/lisusti.oma"); }

formLisaaUseampiTili::formLisaaUseampiTili(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formLisaaUseampiTili"));
    setWindowTitle(QStringLiteral("Lisää useampi tili"));
    auto* asettelu = new QVBoxLayout(this);

    rivit_ = new QWidget(this);
    ruudukko_ = new QGridLayout(rivit_);
    ruudukko_->setVerticalSpacing(0);
    auto otsikko = [this](const QString& nimi, const QString& teksti, int sarake) {
        auto* l = LuoKontrolli<QLabel>(rivit_, nimi);
        l->setText(teksti);
        ruudukko_->addWidget(l, 0, sarake);
        return l;
    };
    lblTilinumero = otsikko(QStringLiteral("lblTilinumero"), QStringLiteral("tilinumero"), SarNumero);
    lblALVkoodi = otsikko(QStringLiteral("lblALVkoodi"), QStringLiteral("ALV-koodi"), SarAlv);
    lblTilinNimi = otsikko(QStringLiteral("lblTilinNimi"), QStringLiteral("Tilin nimi"), SarNimi);
    lblSelitepakko = otsikko(QStringLiteral("lblSelitepakko"), QStringLiteral("selitepakko"), SarSelite);
    lblTaseerittelyyn = otsikko(QStringLiteral("lblTaseerittelyyn"), QStringLiteral("tase-erittelyyn mukaan"), SarTase);
    ruudukko_->setColumnStretch(SarNimi, 2);
    ruudukko_->setColumnStretch(SarTase, 1);
    // Only the first seven rows are made here; Form_Load continues from the number of rows that
    // exist.
    for (int k = 0; k < kSuunnitellutRivit; ++k) luoRivi(k);
    asettelu->addWidget(rivit_);

    auto* puuttuvat = new QHBoxLayout;
    lblPuuttuvatTilit = LuoKontrolli<QLabel>(this, QStringLiteral("lblPuuttuvatTilit"));
    lblPuuttuvatTilit->setText(QStringLiteral("Puuttuvat tilit:"));
    txtPuuttuvatTilit = LuoKontrolli<QLineEdit>(this, QStringLiteral("txtPuuttuvatTilit"));
    puuttuvat->addWidget(lblPuuttuvatTilit);
    puuttuvat->addWidget(txtPuuttuvatTilit, 1);
    asettelu->addLayout(puuttuvat);
    lblAlaOhje = LuoKontrolli<QLabel>(this, QStringLiteral("lblAlaOhje"));
    lblAlaOhje->setWordWrap(true);
    asettelu->addWidget(lblAlaOhje);

    auto nappi = [this](const QString& nimi, const QString& teksti) {
        auto* b = LuoKontrolli<QPushButton>(this, nimi);
        b->setText(teksti);
        // In a dialog an auto-default button takes over Enter when it gets the focus. With this
        // off, Enter stays with cmdLisaa, which is made the default below.
        b->setAutoDefault(false);
        return b;
    };
    cmdLisaa = nappi(QStringLiteral("cmdLisaa"), QStringLiteral("&Lisää tilit tilikarttaan"));
    cmdTarkista = nappi(QStringLiteral("cmdTarkista"), QStringLiteral("Ta&rkista tilinumerot"));
    cmdPeruuta = nappi(QStringLiteral("cmdPeruuta"), QStringLiteral("&Peruuta"));
    cboTyhjenna = nappi(QStringLiteral("cboTyhjenna"), QStringLiteral("T&yhjennä luukut"));
    cmdAsetaRakPtilit = nappi(QStringLiteral("cmdAsetaRakPtilit"), QStringLiteral("&Aseta rak.p.tilit"));
    cmdTallennaOletusarvoiksi = nappi(QStringLiteral("cmdTallennaOletusarvoiksi"), QStringLiteral("&Tallenna oletusarvoiksi"));
    cmdLueOletusarvot = nappi(QStringLiteral("cmdLueOletusarvot"), QStringLiteral("L&ue oletusarvot"));
    cmdAvaaRakP = nappi(QStringLiteral("cmdAvaaRakP"), QStringLiteral("Avaa nettisivu rak&entamispalvelun ALV:sta"));
    cmdAvaaKausiveroilmoitus = nappi(
        QStringLiteral("cmdAvaaKausiveroilmoitus"),
        QStringLiteral("Avaa nettisivu ALV koodien &kohdistumisesta Oma-aloitteisten verojen veroilmoitukselle, "
                       "arvonlisäveron tiedot"));
    cmdEnd = nappi(QStringLiteral("cmdEnd"), QStringLiteral("End"));
    cmdEnd->setVisible(false);
    cmdLisaa->setDefault(true);

    auto* ylempi = new QHBoxLayout;
    for (QPushButton* b : {cmdLisaa, cmdTarkista, cboTyhjenna, cmdAsetaRakPtilit, cmdTallennaOletusarvoiksi,
                           cmdLueOletusarvot, cmdPeruuta, cmdEnd})
        ylempi->addWidget(b);
    asettelu->addLayout(ylempi);
    asettelu->addWidget(cmdAvaaRakP);
    asettelu->addWidget(cmdAvaaKausiveroilmoitus);

    connect(cmdLisaa, &QPushButton::clicked, this, &formLisaaUseampiTili::cmdLisaa_Click);
    connect(cmdTarkista, &QPushButton::clicked, this, &formLisaaUseampiTili::cmdTarkista_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &formLisaaUseampiTili::cmdPeruuta_Click);
    connect(cboTyhjenna, &QPushButton::clicked, this, &formLisaaUseampiTili::cboTyhjenna_Click);
    connect(cmdAsetaRakPtilit, &QPushButton::clicked, this, &formLisaaUseampiTili::cmdAsetaRakPtilit_Click);
    connect(cmdTallennaOletusarvoiksi, &QPushButton::clicked, this,
            &formLisaaUseampiTili::cmdTallennaOletusarvoiksi_Click);
    connect(cmdLueOletusarvot, &QPushButton::clicked, this, &formLisaaUseampiTili::cmdLueOletusarvot_Click);
    connect(cmdAvaaRakP, &QPushButton::clicked, this, &formLisaaUseampiTili::cmdAvaaRakP_Click);
    connect(cmdAvaaKausiveroilmoitus, &QPushButton::clicked, this, &formLisaaUseampiTili::cmdAvaaKausiveroilmoitus_Click);
    // The developer's quick exit still leaves through the program's exit routine.
    SidoToimintoon(cmdEnd, QStringLiteral("Lopeta"));
    Form_Load();
}

// Creates the controls of row k and appends them to the lists. The appending gives them index k
// only if the rows are made in rising order without gaps, as the two loops that call this do.
void formLisaaUseampiTili::luoRivi(int k)
{
    // Layout row 0 holds the headings, so account row 0 sits on layout row 1.
    const int rivi = k + 1;
    auto teksti = [&](const QString& nimi, int sarake) {
        auto* e = LuoKontrolli<QLineEdit>(rivit_, nimi, k);
        ruudukko_->addWidget(e, rivi, sarake);
        return e;
    };
    textTilinumero << teksti(QStringLiteral("textTilinumero"), SarNumero);
    textALVkoodi << teksti(QStringLiteral("textALVkoodi"), SarAlv);
    textTilinNimi << teksti(QStringLiteral("textTilinNimi"), SarNimi);
    auto* c = LuoKontrolli<QCheckBox>(rivit_, QStringLiteral("chkSelitepakko"), k);
    c->setText(QStringLiteral("."));
    ruudukko_->addWidget(c, rivi, SarSelite);
    chkSelitepakko << c;
    auto* cbo = LuoKontrolli<QComboBox>(rivit_, QStringLiteral("cboTaseerittelyyn"), k);
    ruudukko_->addWidget(cbo, rivi, SarTase);
    cboTaseerittelyyn << cbo;
    ruudukko_->setRowMinimumHeight(rivi, TwipeistaPikseleiksi(kRivivali));
    // k is captured by value, since each row's handler must keep its own index after luoRivi has
    // returned. Setting the text from code also fires this signal, not only typing.
    connect(textTilinNimi.back(), &QLineEdit::textChanged, this, [this, k] { textTilinNimi_Change(k); });
}

void formLisaaUseampiTili::Form_Load()
{
    Suojaa(0, QStringLiteral("formLisaaUseampiTili"), QStringLiteral("Form_Load"), [&] {
        if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - formLisaaUseampiTili"));
        if (gKehittajaTila) cmdEnd->setVisible(true);
        // Starts from the present row count: after the constructor's 7 rows this adds rows 7 to
        // 21, and a second call would add none.
        for (int k = textTilinumero.size(); k < kRiveja; ++k) luoRivi(k);
        for (QComboBox* c : cboTaseerittelyyn) {
            c->clear();
            c->addItems(taseerittelyt());
            // No item is chosen at first. The current text is then empty, which LisattavatTilit
            // turns into an empty breakdown code.
            c->setCurrentIndex(-1);
        }
        lblAlaOhje->clear();
        // The list of missing accounts shows only when there is one.
        txtPuuttuvatTilit->setText(gPuuttuvatTilit);
        lblPuuttuvatTilit->setVisible(!gPuuttuvatTilit.isEmpty());
        txtPuuttuvatTilit->setVisible(!gPuuttuvatTilit.isEmpty());
        AsetaRakPTilit();
        // The maximum name length comes from the width of the database field. The name is compared
        // without regard to case, and a field that reports no width leaves the default of 30.
        for (const Kentta& k : Istunto().db().Kentat(QStringLiteral("Tilikartta")))
            if (k.nimi.compare(QStringLiteral("Tilinnimi"), Qt::CaseInsensitive) == 0 && k.koko > 0) nimenPituus_ = k.koko;
        lblTilinNimi->setText(QStringLiteral("Tilin nimi (max %1 merkkiä)").arg(nimenPituus_));
    });
}

// Goes through all rows even after an error, so that every faulty number is coloured and reported
// in one run. Empty rows are skipped. Example: 1234 in rows 0 and 3, free in the chart, colours
// both boxes and gives false; the same number in row 0 alone gives true.
bool formLisaaUseampiTili::TarkistaTilit()
{
    // Starts as false, so the rows count as refused unless the checks reach the end and set it.
    bool tulos = false;
    Suojaa(7027, QStringLiteral("formLisaaUseampiTili"), QStringLiteral("TarkistaTilit"), [&] {
        // Trimming comes before the comparisons below; otherwise "1234 " and "1234" would count as
        // two different numbers.
        se_TrimmaaTekstikentat(this);
        // Colours from an earlier run are removed first, so a corrected number does not stay red.
        for (QLineEdit* e : textTilinumero) punaiseksi(e, false);
        Tietokanta& db = Istunto().db();
        bool virhe = false, uusia = false;
        for (int k = 0; k < kRiveja; ++k) {
            const QString n = textTilinumero[k]->text();
            if (n.isEmpty()) continue;
            // The form is checked before the chart is searched, so only something shaped like an
            // account number reaches the lookup.
            if (!OnkoTilinumeronMuoto(n)) {
                punaiseksi(textTilinumero[k], true);
                MsgBox(KielelleRuu(QStringLiteral("Tilinumeron ")) + n + KielelleRuu(QStringLiteral(" tulee olla luku, esim. 1234")),
                       vbExclamation);
                virhe = true;
            } else if (const auto nimi = KartanTilinNimi(db, n)) {
                punaiseksi(textTilinumero[k], true);
                MsgBox(KielelleRuu(QStringLiteral("Tili numero ")) + n + KielelleRuu(QStringLiteral(" on jo tilikartassa nimellä ")) +
                           *nimi + QLatin1Char('\n') + KielelleRuu(QStringLiteral("Anna jokin muu tilinumero.")),
                       vbExclamation);
                virhe = true;
            } else {
                uusia = true;
                // Compares with rows both above and below, leaving out row k itself. One match is
                // enough to refuse the rows, so the search stops there.
                for (int j = 0; j < kRiveja; ++j) {
                    if (j == k || textTilinumero[j]->text() != n) continue;
                    punaiseksi(textTilinumero[k], true);
                    punaiseksi(textTilinumero[j], true);
                    MsgBox(QStringLiteral("Tilinumero ") + n + QStringLiteral(" on useamman kerran lisättävien listalla!"));
                    virhe = true;
                    break;
                }
            }
        }
        // uusia tells that some number is well formed and free, virhe that some row failed. One
        // free and one taken number give false with no further message, since the fault has been
        // reported; only when every number box is empty is the user asked for an account.
        if (uusia) {
            tulos = !virhe;
        } else if (!virhe) {
            MsgBox(QStringLiteral("Anna ainakin yksi lisättävä tili"));
        }
    });
    return tulos;
}

// Overwrites number, VAT code and name in the first rows and leaves the breakdown choice and the
// explanation box as they are. Other rows are not touched.
void formLisaaUseampiTili::AsetaRakPTilit()
{
    for (int k = 0; k < int(std::size(kRakPTilit)); ++k) {
        textTilinumero[k]->setText(QString::fromUtf8(kRakPTilit[k].numero));
        textALVkoodi[k]->setText(QString::fromUtf8(kRakPTilit[k].koodi));
        textTilinNimi[k]->setText(QString::fromUtf8(kRakPTilit[k].nimi));
    }
}

void formLisaaUseampiTili::TyhjennaLuukut()
{
    // Only the number boxes need their colour reset here: clearing a name box that has text fires
    // textTilinNimi_Change, which removes its colour.
    for (QLineEdit* e : textTilinumero) punaiseksi(e, false);
    for (const QList<QLineEdit*>& sarake : {textTilinumero, textALVkoodi, textTilinNimi})
        for (QLineEdit* e : sarake) e->clear();
    txtPuuttuvatTilit->clear();
    for (QCheckBox* c : chkSelitepakko) c->setChecked(false);
}

// Cleans the texts itself instead of relying on an earlier TarkistaTilit, and skips rows without a
// number even if they have a name. The values follow the field order of TilinTiedot: number, VAT
// code, name, breakdown code, explanation flag.
QList<TilinTiedot> formLisaaUseampiTili::LisattavatTilit() const
{
    QList<TilinTiedot> tilit;
    for (int k = 0; k < kRiveja; ++k) {
        const QString numero = puhdas(textTilinumero[k]);
        if (numero.isEmpty()) continue;
        // "S - vain tilin loppusaldo" gives "S". The item that begins with spaces gives " ", which
        // trimmed becomes the empty code, the same as when nothing is chosen.
        tilit.append({numero, puhdas(textALVkoodi[k]).toUpper(), puhdas(textTilinNimi[k]),
                      cboTaseerittelyyn[k]->currentText().left(1).trimmed(),
                      chkSelitepakko[k]->isChecked() ? QStringLiteral("X") : QString()});
    }
    return tilit;
}

void formLisaaUseampiTili::cmdLisaa_Click()
{
    if (!TarkistaTilit()) return;
    // Set only after the check has passed; this value tells the caller to store the rows.
    gTilejaLisatty = -1;
    Hyvaksy();
    // Lets waiting events run, so the window can disappear from the screen before the caller goes
    // on to store the accounts.
    QApplication::processEvents();
}

void formLisaaUseampiTili::cmdTarkista_Click()
{
    if (TarkistaTilit()) MsgBox(QStringLiteral("ok, tilinumerot voidaan lisätä"), vbOKOnly, QStringLiteral("OK"));
}

void formLisaaUseampiTili::cmdPeruuta_Click()
{
    // Clears the result explicitly, so a value left from an earlier use cannot be taken for an
    // acceptance.
    gTilejaLisatty = 0;
    Peru();
}

void formLisaaUseampiTili::cboTyhjenna_Click() { TyhjennaLuukut(); }
void formLisaaUseampiTili::cmdAsetaRakPtilit_Click() { AsetaRakPTilit(); }
// Saving and reading use the same path from LisaaUseampiTiliOletukset, so they always meet in one
// file.
void formLisaaUseampiTili::cmdTallennaOletusarvoiksi_Click() { se_TallennaFormi(LisaaUseampiTiliOletukset(), this); }
void formLisaaUseampiTili::cmdLueOletusarvot_Click() { se_LueFormi(LisaaUseampiTiliOletukset(), this); }

void formLisaaUseampiTili::cmdAvaaRakP_Click()
{
    avaaNettisivu(QStringLiteral("RakPalvelunAlvOsoite"),
                  QStringLiteral("https://www.tamlor.fi/rakentamispalvelun-kaannetty-alv/"));
}

void formLisaaUseampiTili::cmdAvaaKausiveroilmoitus_Click()
{
    avaaNettisivu(QStringLiteral("AlvKoodienKohdistuminenOsoite"),
                  QStringLiteral("https://www.tamlor.fi/alv-koodit-ja-niiden-kohdistuminen-oma-aloitteiselle-veroilmoitukselle/"));
}

// Warns of a name that is too long but leaves the text as typed. With a maximum of 30, a name of
// 31 characters turns the box red and the hint shows its first 30; at 30 characters the colour
// goes away.
void formLisaaUseampiTili::textTilinNimi_Change(int indeksi)
{
    // value() gives a null pointer for an index outside the list, so a call with an unknown row
    // does nothing.
    QLineEdit* e = textTilinNimi.value(indeksi);
    if (!e) return;
    const bool liianPitka = e->text().size() > nimenPituus_;
    punaiseksi(e, liianPitka);
    if (liianPitka)
        lblAlaOhje->setText(QStringLiteral("Nimen max pituus on %1, lyhennä tarvittaessa (%2)")
                                .arg(nimenPituus_)
                                .arg(e->text().left(nimenPituus_)));
}
