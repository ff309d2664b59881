/*
 * Lets the user describe a fixed-width journal file field by field, shows how its first lines
 * split with that layout, and imports it. Asettelu turns the boxes into a MuunPvkAsettelu, and
 * both the test view and the import go through it, so they read the same layout. A test or an
 * import first checks that the file exists and then saves the box texts, which the constructor
 * restores next time. Named layouts are stored and read separately under the prefix "mu_". The
 * window closes as accepted only after the import has succeeded.
 */
#include "imports/formMuunPvk.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/maarittelyt.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "company/tallennetutpolut.h"
#include "company/yritysovi.h"
#include "imports/tuontiapu.h"
#include "journal/istunto.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/vuorovaikutus.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Holds the texts of the boxes between openings; the test, the import and the constructor all use
// this one path.
QString tekstitiedosto() { return gTyoKansio + QStringLiteral("muunpvk.oma"); }

// The position is the field's ordinal: caption i, the boxes with index i, the layout's alku[i] and
// pituus[i] and the i-th test value belong together. Moving a caption alone would mislabel a
// field.
const char* const kOtsikot[kPvkKenttia] = {"tositenumero", "päivämäärä", "tositelaji", "kustannuspaikka",
                                           "laskunnumero", "selite 1",   "selite 2",   "debet",
                                           "kredit",       "summa",      "tunniste"};

// The first five lines of the file at most, without their ends.
std::vector<QByteArray> alkurivit(const QString& polku)
{
    // The result stays empty when YrityksenTiedostonEste gives a reason against the path or the
    // file does not open, and the test view is then blank.
    std::vector<QByteArray> r;
    if (!YrityksenTiedostonEste(polku).isEmpty()) return r;
    QFile f(polku);
    if (!f.open(QIODevice::ReadOnly)) return r;
    // The limit of four matches the four columns of lblTieto; cmdTestaa_Click uses the line number
    // as the column index, so a larger limit would run past the array.
    while (r.size() < 4 && !f.atEnd()) {
        QByteArray rivi = f.readLine();
        // LF must go before CR, because CR is the last character only after that: "abc" CR LF
        // becomes "abc", and a line with LF alone loses just that. Other trailing spaces stay, as
        // they count in fixed-width fields.
        if (rivi.endsWith('\n')) rivi.chop(1);
        if (rivi.endsWith('\r')) rivi.chop(1);
        r.push_back(rivi);
    }
    return r;
}
}  // namespace

formMuunPvk::formMuunPvk(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formMuunPvk"));
    setWindowTitle(QStringLiteral("Muun päiväkirjan yhdistäminen"));
    auto* a = new QVBoxLayout(this);
    // An index of -1 means a single control; from 0 up it is stored on the control, since the
    // fields' controls share one object name.
    auto nimike = [this](const QString& nimi, const QString& teksti, int indeksi = -1) {
        auto* l = new QLabel(teksti, this);
        l->setObjectName(nimi);
        if (indeksi >= 0) AsetaKontrollinIndeksi(l, indeksi);
        return l;
    };
    auto ruutu = [this](const QString& nimi, int indeksi = -1) {
        auto* t = new QLineEdit(this);
        t->setObjectName(nimi);
        if (indeksi >= 0) AsetaKontrollinIndeksi(t, indeksi);
        // The text-box state file keys each box by its name and index.
        AsetaKontrollinTag(t, KontrollinNimi(t));
        return t;
    };
    auto* tiedosto = new QHBoxLayout;
    Label1 = nimike(QStringLiteral("Label1"), QStringLiteral("päiväkirjan nimi"));
    textTiedosto = ruutu(QStringLiteral("textTiedosto"));
    cmdSelaa = new QPushButton(QStringLiteral("Selaa..."), this);
    cmdSelaa->setObjectName(QStringLiteral("cmdSelaa"));
    tiedosto->addWidget(Label1);
    tiedosto->addWidget(textTiedosto, 1);
    tiedosto->addWidget(cmdSelaa);
    a->addLayout(tiedosto);

    auto* g = new QGridLayout;
    lblKentta = nimike(QStringLiteral("lblKentta"), QStringLiteral("kenttä"));
    lblMerkista = nimike(QStringLiteral("lblMerkista"), QStringLiteral("merkistä"));
    lblMerkkia = nimike(QStringLiteral("lblMerkkia"), QStringLiteral("merkkiä"));
    g->addWidget(lblKentta, 0, 0);
    g->addWidget(lblMerkista, 0, 1);
    g->addWidget(lblMerkkia, 0, 2);
    // Each test column has its own object name, and the field index tells the labels within a
    // column apart.
    const QString tietoNimet[4] = {QStringLiteral("lblTieto"), QStringLiteral("lblTieto2"), QStringLiteral("lblTieto3"),
                                   QStringLiteral("lblTieto4")};
    for (int i = 0; i < kPvkKenttia; ++i) {
        Label2[i] = nimike(QStringLiteral("Label2"), QString::fromUtf8(kOtsikot[i]), i);
        textMerkista[i] = ruutu(QStringLiteral("textMerkista"), i);
        textMerkkia[i] = ruutu(QStringLiteral("textMerkkia"), i);
        g->addWidget(Label2[i], i + 1, 0);
        g->addWidget(textMerkista[i], i + 1, 1);
        g->addWidget(textMerkkia[i], i + 1, 2);
    }
    // Test line r goes to grid column 3 + r, right of the caption and the two boxes, and field i
    // to row i + 1 under the headings. The fourth line's first field is thus at row 1, column 6.
    for (int r = 0; r < 4; ++r)
        for (int i = 0; i < kPvkKenttia; ++i) {
            lblTieto[r][i] = nimike(tietoNimet[r], QString(), i);
            lblTieto[r][i]->setMinimumWidth(80);
            g->addWidget(lblTieto[r][i], i + 1, 3 + r);
        }
    a->addLayout(g);
    chkMuunna = new QCheckBox(QStringLiteral("Muunna DOS-ääkköset Windows-ääkkösiksi"), this);
    chkMuunna->setObjectName(QStringLiteral("chkMuunna"));
    chkMuunnaUTF8 = new QCheckBox(QStringLiteral("Muunna UTF-8 ääköset ANSI-ääkkösiksi"), this);
    chkMuunnaUTF8->setObjectName(QStringLiteral("chkMuunnaUTF8"));
    a->addWidget(chkMuunna);
    a->addWidget(chkMuunnaUTF8);
    lblMaarittely = nimike(QStringLiteral("lblMaarittely"), QString());
    // Stays hidden until a named layout has been read, as there is no name to show before that.
    lblMaarittely->setVisible(false);
    a->addWidget(lblMaarittely);
    auto* napit = new QHBoxLayout;
    cmdTestaa = RivinNappi(this, napit, QStringLiteral("cmdTestaa"), QStringLiteral("Testaa"));
    cmdTallennaMaarittely = RivinNappi(this, napit, QStringLiteral("cmdTallennaMaarittely"), QStringLiteral("Tallenna määrittely"));
    cmdLueMaarittely = RivinNappi(this, napit, QStringLiteral("cmdLueMaarittely"), QStringLiteral("Lue määrittely"));
    napit->addStretch();
    a->addLayout(napit);
    a->addLayout(OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta")));
    connect(cmdSelaa, &QPushButton::clicked, this, &formMuunPvk::cmdSelaa_Click);
    connect(cmdTestaa, &QPushButton::clicked, this, &formMuunPvk::cmdTestaa_Click);
    connect(cmdOK, &QPushButton::clicked, this, &formMuunPvk::cmdOk_Click);
    connect(cmdTallennaMaarittely, &QPushButton::clicked, this, &formMuunPvk::cmdTallennaMaarittely_Click);
    connect(cmdLueMaarittely, &QPushButton::clicked, this, &formMuunPvk::cmdLueMaarittely_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &formMuunPvk::cmdPeruuta_Click);

    KielelleFormi(this);
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - formMuunPvk"));
    // The boxes must exist and carry their tags before this reads their saved texts.
    se_LueFormiTekstit(tekstitiedosto(), this);
    // The restored path may belong to another company folder, so it is checked against
    // gYritysKansio before the file is looked for.
    TyhjennaVieraatPolut(gYritysKansio, {{textTiedosto, TallennetunPolunKaytto::Luku}});
    // Tested only when the file is there; calling the handler regardless would greet the user with
    // its message box.
    if (tiedostoLoytyy()) cmdTestaa_Click();
    // The boxes go to testaa rather than to the button's handler, so changing one without a valid
    // file refreshes nothing and shows no message.
    connect(chkMuunna, &QCheckBox::clicked, this, &formMuunPvk::testaa);
    connect(chkMuunnaUTF8, &QCheckBox::clicked, this, &formMuunPvk::testaa);
}

MuunPvkAsettelu formMuunPvk::Asettelu() const
{
    MuunPvkAsettelu a;
    for (int i = 0; i < kPvkKenttia; ++i) {
        // An empty or unreadable box gives 0. Start and length are passed on as typed, without
        // checking them against each other or the line.
        a.alku[i] = textMerkista[i]->text().trimmed().toInt();
        a.pituus[i] = textMerkkia[i]->text().trimmed().toInt();
    }
    a.dos = chkMuunna->isChecked();
    a.utf8 = chkMuunnaUTF8->isChecked();
    // Field widths come from the open journal; without an open session and journal, leveydet keeps
    // its default.
    if (Kirjanpitoistunto* istunto = AvoinIstunto(); istunto && istunto->PvkAuki()) a.leveydet = PvkLeveydet(*istunto);
    return a;
}

bool formMuunPvk::tiedostoLoytyy()
{
    const QString p = textTiedosto->text();
    return !p.isEmpty() && fe_OnkoTiedosto(p);
}

void formMuunPvk::testaa()
{
    if (tiedostoLoytyy()) cmdTestaa_Click();
}

void formMuunPvk::cmdSelaa_Click()
{
    Suojaa(705, QStringLiteral("formMuunPvk"), QStringLiteral("cmdSelaa_Click"), [&] {
        const QString p = UI().AvaaTiedosto(KielelleRuu(QStringLiteral("Valitse yhdistettävä tiedosto")), gYritysKansio,
                                            KielelleRuu(QStringLiteral("Kaikki tiedostot (*.*)|*.*||")));
        // A cancelled dialog gives an empty path; that or a refused file leaves the earlier path
        // and test view as they were.
        if (p.isEmpty() || !SaakoAvataYrityksenTiedoston(p)) return;
        // The path as chosen: names are case-sensitive here.
        textTiedosto->setText(p);
        cmdTestaa_Click();
    });
}

void formMuunPvk::cmdTestaa_Click()
{
    if (!tiedostoLoytyy()) {
        MsgBox(KielelleRuu(QStringLiteral("Valitsemaasi tiedostoa ei löydy. Tarkista tiedoston nimi.")), vbOKOnly);
        textTiedosto->setFocus();
        return;
    }
    // Saving here keeps a layout that was only tried, even if the window is then cancelled.
    se_TallennaFormiTekstit(tekstitiedosto(), this);
    // All columns are cleared first, since a file with fewer than four lines would leave the
    // previous file's values in the rest.
    for (auto& rivi : lblTieto)
        for (QLabel* l : rivi) l->clear();
    const MuunPvkAsettelu a = Asettelu();
    const std::vector<QByteArray> r = alkurivit(textTiedosto->text());
    for (size_t i = 0; i < r.size(); ++i) {
        const QStringList arvot = MuunPvkNaytto(r[i], a);
        // value(k) gives an empty string past the end of the list, so a line that yields fewer
        // values leaves its last labels blank.
        for (int k = 0; k < kPvkKenttia; ++k) lblTieto[i][k]->setText(arvot.value(k));
    }
}

void formMuunPvk::cmdOk_Click()
{
    if (!tiedostoLoytyy()) {
        MsgBox(KielelleRuu(QStringLiteral("Valitsemaasi tiedostoa ei löydy. Tarkista tiedoston nimi.")), vbOKOnly);
        textTiedosto->setFocus();
        return;
    }
    // Saved before the import, so the typed layout is kept even if the import fails.
    se_TallennaFormiTekstit(tekstitiedosto(), this);
    // Hyvaksy is called only when Suojaa returns true; otherwise the window stays open with the
    // layout in place.
    const bool ok = Suojaa(9999, QStringLiteral("formMuunPvk"), QStringLiteral("cmdOK_Click"), [&] {
        const QString polku = textTiedosto->text();
        Tuontitiedosto tiedosto(polku);
        // The layout is read from the boxes again, so changes made after the last test count. The
        // file object stays in scope until the batch has been posted.
        const Tuontiera era = EraTaiVirhe(LueMuunPvk(tiedosto.Rivit(), polku, Asettelu()));
        KirjaaJaSiirry(Istunto(), era);
    });
    if (ok) Hyvaksy();
}

void formMuunPvk::cmdTallennaMaarittely_Click()
{
    // The prefix must be the same as in cmdLueMaarittely_Click, or saved layouts would not be
    // found there.
    Suojaa(21100542, QStringLiteral("formMuunPvk"), QStringLiteral("cmdTallennaMaarittely_Click"),
           [&] { se_TallennaMaarittely(this, QStringLiteral("mu_")); });
}

void formMuunPvk::cmdLueMaarittely_Click()
{
    Suojaa(21100544, QStringLiteral("formMuunPvk"), QStringLiteral("cmdLueMaarittely_Click"), [&] {
        se_LueMaarittely(QStringLiteral("mu_"), [this](const QString& polku, const QString& nimi) {
            // If the chosen layout's file no longer exists, the boxes and the shown name stay
            // untouched.
            if (!fe_OnkoTiedosto(polku)) return;
            se_LueFormi(polku, this);
            // A stored layout can bring its own file path along, so it gets the same check as in
            // the constructor. The name is shown only after the layout has been read.
            TyhjennaVieraatPolut(gYritysKansio, {{textTiedosto, TallennetunPolunKaytto::Luku}});
            lblMaarittely->setText(nimi);
            lblMaarittely->setVisible(true);
        });
    });
}

void formMuunPvk::cmdPeruuta_Click() { Peru(); }
