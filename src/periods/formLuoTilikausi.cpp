/*
 * Creates a new accounting period on the model of an earlier one. LuoPikaisesti and
 * LuoMuunFirmanPerusteella choose the model, keep its path in gPohjaTilikausi, fill the form and
 * show it modally. The form's Luo button collects the fields with Kausi, has them checked and
 * creates the period. When that has succeeded, naytaJaLuovuta hands the new file to
 * LuovutaUusiTilikausi, which makes it the open period and brings up the main window.
 * gPohjaTilikausi must be set before Ehdota or the Luo button is used, since both read it.
 */
#include "periods/formLuoTilikausi.h"

#include "company/tallennetutpolut.h"
#include "company/yritysovi.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "periods/formYritysluettelo.h"
#include "periods/tilipuitteistot.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/odotusikkuna.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The same file is read by the constructor and written by cmndLuo_Click, so the fields of the last
// attempt come back the next time the form opens for this company.
QString tavatili()
{
    return gYritysKansio + QStringLiteral("/tavatili.oma");
}

}  // namespace

// Builds the controls with their default values and only then reads the saved ones over them. The
// opening functions fill in their own proposals after construction, so those win over both.
formLuoTilikausi::formLuoTilikausi(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formLuoTilikausi"));
    setWindowTitle(QStringLiteral("Perustetaan uusi tilikausi vanhan perusteella"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    int rivi = 0;
    // Adds one captioned field on the next grid row and moves `rivi` on. That is why the browse
    // button, placed after its field has been added, goes to `rivi - 1`.
    const auto kentta = [&](QLineEdit*& e, const char* nimi, const char* otsikko) {
        e = LuoKontrolli<QLineEdit>(this, QString::fromLatin1(nimi));
        auto* l = new QLabel(QString::fromUtf8(otsikko), this);
        g->addWidget(l, rivi, 0);
        g->addWidget(e, rivi, 1);
        ++rivi;
    };
    kentta(textYrityksenNimi, "textYrityksenNimi", "Yrityksen nimi");
    kentta(textTilikausi, "textTilikausi", "Tilikausi");
    lablHakemisto = LuoKontrolli<QLabel>(this, QStringLiteral("lablHakemisto"));
    g->addWidget(lablHakemisto, rivi++, 0, 1, 2);
    kentta(textTiedostonNimi, "textTiedostonNimi", "Tiedoston nimi");
    kentta(textVanhaRunko, "textVanhaRunko", "Pohjaksi otettava tilinpäätösrunko");
    cmndSelaaVanhaRunko = LuoKontrolli<QPushButton>(this, QStringLiteral("cmndSelaaVanhaRunko"));
    cmndSelaaVanhaRunko->setText(QStringLiteral("Selaa..."));
    g->addWidget(cmndSelaaVanhaRunko, rivi - 1, 2);
    kentta(textUusiRunko, "textUusiRunko", "Tilinpäätösrunko tallennetaan nimelle");
    kentta(textEkanPvknNimi, "textEkanPvknNimi", "Ensimmäisen päiväkirjan nimi");
    v->addLayout(g);

    auto* tava = LuoKontrolli<QGroupBox>(this, QStringLiteral("frameTava"));
    tava->setTitle(QStringLiteral("Tilinavaus tilikarttaan"));
    auto* tg = new QGridLayout(tava);
    optiTavaNyt = LuoKontrolli<QRadioButton>(tava, QStringLiteral("optiTavaNyt"));
    optiTavaNyt->setText(QStringLiteral("tehdään nyt:"));
    optiTavaNyt->setChecked(true);
    // Has the same parent as optiTavaNyt, which is what makes the two radio buttons exclude each
    // other although they stand far apart in the grid.
    optiTavaMyohemmin = LuoKontrolli<QRadioButton>(tava, QStringLiteral("optiTavaMyohemmin"));
    optiTavaMyohemmin->setText(
        QStringLiteral("ei tehdä tilikarttaan, vaan päiväkirjaksi TAI tehdään tilikarttaan myöhemmin"));
    tg->addWidget(optiTavaNyt, 0, 0, 1, 4);
    tg->addWidget(new QLabel(QStringLiteral("Taseen tilit ovat välillä"), tava), 1, 0);
    textTaseTilista = LuoKontrolli<QLineEdit>(tava, QStringLiteral("textTaseTilista"));
    textTaseTilista->setText(QStringLiteral("1000"));
    textTaseTiliin = LuoKontrolli<QLineEdit>(tava, QStringLiteral("textTaseTiliin"));
    textTaseTiliin->setText(QStringLiteral("2999"));
    tg->addWidget(textTaseTilista, 1, 1);
    tg->addWidget(new QLabel(QStringLiteral("-"), tava), 1, 2);
    tg->addWidget(textTaseTiliin, 1, 3);
    tg->addWidget(new QLabel(QStringLiteral("Ed. tilikauden tulos kirjataan tilille"), tava), 2, 0);
    textTulosTili = LuoKontrolli<QLineEdit>(tava, QStringLiteral("textTulosTili"));
    textTulosTili->setText(QStringLiteral("2020"));
    tg->addWidget(textTulosTili, 2, 1);
    tg->addWidget(new QLabel(QStringLiteral("Yksityistilien, kaluston ym. avaaminen, esim.\n"
                                            "Tilit 2600-2699,2800,2900-2999 avataan tilille 2600"),
                             tava),
                  3, 0, 1, 4);
    // Field i on the left belongs with field i on the right: the accounts of textTilit[i] are
    // opened to textTilille[i]. The six pairs take grid rows 4 to 9, so another pair would run
    // into the radio button on row 10.
    for (int i = 0; i < 6; ++i) {
        tg->addWidget(new QLabel(QStringLiteral("Tilit"), tava), 4 + i, 0);
        textTilit[i] = LuoKontrolli<QLineEdit>(tava, QStringLiteral("textTilit"), i);
        tg->addWidget(textTilit[i], 4 + i, 1);
        tg->addWidget(new QLabel(QStringLiteral("avataan tilille"), tava), 4 + i, 2);
        textTilille[i] = LuoKontrolli<QLineEdit>(tava, QStringLiteral("textTilille"), i);
        tg->addWidget(textTilille[i], 4 + i, 3);
    }
    tg->addWidget(optiTavaMyohemmin, 10, 0, 1, 4);
    v->addWidget(tava);

    auto* napit = new QHBoxLayout;
    cmdKatseleTilipuitteistoja = RivinNappi(this, napit, QStringLiteral("cmdKatseleTilipuitteistoja"),
                                            QStringLiteral("Katsele tilipuitteistoja..."));
    // Decided once, when the form is built; a viewer that becomes available later does not enable
    // the button.
    cmdKatseleTilipuitteistoja->setEnabled(OnTilipuitteistojenKatselija());
    napit->addStretch(1);
    cmndLuo = RivinNappi(this, napit, QStringLiteral("cmndLuo"), QStringLiteral("&Luo!"));
    cmndLuo->setDefault(true);
    cmndPeruuta = RivinNappi(this, napit, QStringLiteral("cmndPeruuta"), QStringLiteral("&Peruuta"));
    v->addLayout(napit);
    connect(cmndLuo, &QPushButton::clicked, this, &formLuoTilikausi::cmndLuo_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
    connect(cmndSelaaVanhaRunko, &QPushButton::clicked, this, &formLuoTilikausi::cmndSelaaVanhaRunko_Click);
    connect(cmdKatseleTilipuitteistoja, &QPushButton::clicked, this, &formLuoTilikausi::cmdKatseleTilipuitteistoja_Click);

    // Must come after every control has been created and given its default, so that saved values
    // replace for instance 1000, 2999 and 2020. The path check below has to follow it, because it
    // looks at the paths just read.
    se_LueFormi(tavatili(), this);
    // The frames kept in the company's settings: the model one of this
    // company or a shared model, the new one written into its folder (a bare
    // name lies there).
    TyhjennaVieraatPolut(gYritysKansio, {{textVanhaRunko, TallennetunPolunKaytto::Luku, true},
                                         {textUusiRunko, TallennetunPolunKaytto::Kirjoitus, true}});
    KielelleFormi(this);
    if (gDebugTila == -1)
        setWindowTitle(windowTitle() + QStringLiteral(" - formLuoTilikausi"));
}

// Takes the fields as they are typed, without trimming or checking. All six account pairs are
// included, empty ones too, so that the two lists keep equal length and the same index means the
// same pair.
UusiKausi formLuoTilikausi::Kausi() const
{
    UusiKausi u;
    u.kansio = gYritysKansio;
    u.yritys = textYrityksenNimi->text();
    u.kausi = textTilikausi->text();
    u.tiedosto = textTiedostonNimi->text();
    u.vanhaRunko = textVanhaRunko->text();
    u.uusiRunko = textUusiRunko->text();
    u.ekaPaivakirja = textEkanPvknNimi->text();
    u.tavaNyt = optiTavaNyt->isChecked();
    u.siirto.taseTilista = textTaseTilista->text();
    u.siirto.taseTiliin = textTaseTiliin->text();
    u.siirto.tulosTili = textTulosTili->text();
    for (int i = 0; i < 6; ++i) {
        u.siirto.tilit << textTilit[i]->text();
        u.siirto.tilille << textTilille[i]->text();
    }
    return u;
}

// Fills in the fields that depend on the model period. The journal name comes from the database in
// gPohjaTilikausi, the file name from `lahdeTiedostonimi`. It writes over what the constructor
// read from the saved form.
void formLuoTilikausi::Ehdota(const QString& lahdeTiedostonimi)
{
    try {
        auto db = Tietokanta::Avaa(gPohjaTilikausi, true);
        textEkanPvknNimi->setText(EnsimmaisenPaivakirjanEhdotus(*db));
    } catch (const Virhe&) {
        textEkanPvknNimi->clear();
    }
    // The frame's name is derived from the proposed file name, so this one has to be worked out
    // first.
    const QString ehdotus = TiedostonimenEhdotus(lahdeTiedostonimi, gYritysKansio);
    textTiedostonNimi->setText(ehdotus);
    textUusiRunko->setText(RungonEhdotus(gYritysKansio, ehdotus));
    lablHakemisto->setText(QStringLiteral("Uuden tiedoston nimi:   ") + gYritysKansio + QLatin1Char('/'));
}

void formLuoTilikausi::cmndLuo_Click()
{
    Suojaa(6404, QStringLiteral("formLuoTilikausi"), QStringLiteral("cmndLuo_Click"), [&] {
        // One snapshot is used for the check and for the creation, so both see the same values.
        const UusiKausi u = Kausi();
        // A result means an obstacle. The form stays open, with the focus on the field at fault
        // when one is named and found.
        if (const auto este = TarkistaUusiKausi(u, gPohjaTilikausi)) {
            if (!este->kentta.isEmpty())
                if (auto* w = Kontrolli<QWidget>(this, este->kentta))
                    w->setFocus();
            return;
        }
        gYrityksenNimi = u.yritys;
        gTilikaudenNimi = u.kausi;
        // Saved before the creation starts, so the typed values are kept even if it fails.
        TallennaYhteinenLomake(tavatili(), LomakkeenRivit(this));
        bool ok = false;
        {
            // The block ends the wait cursor and the progress window before the result is looked
            // at and the form closed.
            Tiimalasi t;
            Odotusikkuna odota(KielelleRuu(QStringLiteral("Tilikauden luominen")), KielelleRuu(QStringLiteral("Luon tilikautta")),
                               KielelleRuu(QStringLiteral("vaihetta")), true);
            ok = LuoTilikausiEdellisesta(u, gPohjaTilikausi, odota.Seuraa());
        }
        if (!ok)
            return;
        // Set only after a successful creation and before the form closes, because naytaJaLuovuta
        // reads it as soon as the modal Show returns.
        luotu_ = true;
        Hyvaksy();
    });
}

void formLuoTilikausi::cmndSelaaVanhaRunko_Click()
{
    Suojaa(7990, QStringLiteral("formLuoTilikausi"), QStringLiteral("cmndSelaaVanhaRunko_Click"), [&] {
        // The dialog opens where the present frame lies, with its name filled in, or in the
        // company's folder when the field is empty.
        const QFileInfo f(textVanhaRunko->text());
        const QString kansio = textVanhaRunko->text().isEmpty() ? gYritysKansio : f.absolutePath();
        const QString valinta = UI().AvaaTiedosto(KielelleRuu(QStringLiteral("Valitse pohjaksi otettava tilinpäätösrunko")),
                                                  kansio + QLatin1Char('/') + f.fileName(),
                                                  KielelleRuu(QStringLiteral("Tilinpäätösrungot (*.wtr)|*.wtr||")));
        // An empty choice means the dialog was cancelled. Then, and when the file may not be
        // opened, the field keeps its earlier value.
        if (!valinta.isEmpty() && SaakoAvataYrityksenTiedoston(valinta))
            textVanhaRunko->setText(valinta);
    });
}

void formLuoTilikausi::cmdKatseleTilipuitteistoja_Click()
{
    Suojaa(7279, QStringLiteral("frmLuoTilikausi"), QStringLiteral("cmdKatseleTilipuitteistoja_Click"), [&] {
        // Carries the present choices in and the viewer's choices out, so the fields tested below
        // hold whatever the viewer left in them.
        Tilipuitteistokatselu k;
        k.tilikartta = gPohjaTilikausi;
        k.runko = textVanhaRunko->text();
        if (!KatseleTilipuitteistoja(k))
            return;
        if (!k.tilikartta.isEmpty()) {
            // Only the last three characters are compared, in either case of letters, so
            // "malli.QOP" is accepted. A refused chart does not stop the frame below from being
            // taken over.
            if (k.tilikartta.right(3).compare(QLatin1String("qop"), Qt::CaseInsensitive) != 0)
                MsgBox(KielelleRuu(QStringLiteral("En ota katselemaasi tilikarttaa pohjaksi, koska voin ottaa pohjaksi vain "
                                                  "qop-tarkenteisissa tilikausitietokannoissa olevia tilikarttoja")));
            else
                gPohjaTilikausi = k.tilikartta;
        }
        if (!k.runko.isEmpty())
            textVanhaRunko->setText(k.runko);
    });
}

// Switches the program over to the new period. The globals are set before the main window is
// shown, so that it finds the new database and its first journal in them.
void LuovutaUusiTilikausi(const QString& polku, const QString& ekaPaivakirja)
{
    gTilikausiTietokanta = polku;
    gPvkValittu = -1;
    // The new period's first journal has number 01, so a journal named "Myynti" is looked for in
    // the table pvk01_Myynti.
    gPvkTaulu = QStringLiteral("pvk01_") + ekaPaivakirja;
    gPvkOlemassa = 0;
    // Raised only for the time the company list is being unloaded, to mark the closing as
    // intended, and lowered again before the main window comes up.
    gKaudetSuljetaanTahallaan = -1;
    Unload(QStringLiteral("formYritysluettelo"));
    gKaudetSuljetaanTahallaan = 0;
    SuoritaToiminto(QStringLiteral("NaytaPaaikkuna"));
}

namespace {

// The result and the fields are copied while the form still exists, since `d` must not be used
// after Unload. The handover waits until the form is gone. `d` has to come from new, and the
// caller gives it up here.
void naytaJaLuovuta(formLuoTilikausi* d)
{
    d->Show(vbModal);
    const bool luotu = d->Luotu();
    const UusiKausi u = d->Kausi();
    Unload(d);
    if (luotu)
        LuovutaUusiTilikausi(u.Polku(), u.ekaPaivakirja.trimmed());
}

}  // namespace

// The quick way: the model is a file in the company's own folder, so the company's name and the
// frame can be taken from it unchanged.
void LuoPikaisesti(const QString& valittuTiedosto)
{
    Suojaa(3155, QStringLiteral("formYritysluettelo"), QStringLiteral("cmndPikaluonti"), [&] {
        // Built before the model is read, so that the values from the model are written over those
        // of the saved form. If the model cannot be read, the saved ones remain.
        auto* d = new formLuoTilikausi;
        gPohjaTilikausi = gYritysKansio + QLatin1Char('/') + valittuTiedosto;
        try {
            auto db = Tietokanta::Avaa(gPohjaTilikausi, true);
            const auto r = db->Rivit(QStringLiteral("SELECT YrityksenNimi, Tilirunko FROM OmatTiedot LIMIT 1"));
            if (!r.empty()) {
                d->textYrityksenNimi->setText(r[0].value(0).toString());
                d->textVanhaRunko->setText(r[0].value(1).toString());
            }
        } catch (const Virhe&) {
        }
        d->Ehdota(valittuTiedosto);
        naytaJaLuovuta(d);
    });
}

// The model may belong to another company, so the accounts and the frame come from the chosen file
// but the company's name does not. The new period is still created in gYritysKansio.
void LuoMuunFirmanPerusteella()
{
    Suojaa(3154, QStringLiteral("formYritysluettelo"), QStringLiteral("LuoMuunFirmanPerusteella"), [&] {
        const QString valinta = UI().AvaaTiedosto(KielelleRuu(QStringLiteral("Minkä tilikauden perusteella luodaan?")),
                                                  gJuurenPolku, KielelleRuu(QStringLiteral("Tilikaudet (*.qop)|*.qop||")));
        // Leaves before gPohjaTilikausi is changed, so a cancelled or refused choice does not
        // disturb the earlier model.
        if (valinta.isEmpty() || !SaakoAvataYrityksenTiedoston(valinta))
            return;
        gPohjaTilikausi = valinta;
        auto* d = new formLuoTilikausi;
        try {
            auto db = Tietokanta::Avaa(gPohjaTilikausi, true);
            const auto r = db->Rivit(QStringLiteral("SELECT Tilirunko FROM OmatTiedot LIMIT 1"));
            if (!r.empty()) {
                // Removes the name that came from the saved form; it is filled again below if the
                // company list has a usable row selected.
                d->textYrityksenNimi->clear();
                // A bare frame name lies in the source's own company folder.
                const QString runko = r[0].value(0).toString();
                // With the model /data/b/2023.qop, the name "tase.wtr" becomes /data/b/tase.wtr.
                // Left bare it would be looked for in the new period's company folder. A name that
                // contains a slash, or an empty one, is kept as it is.
                d->textVanhaRunko->setText(runko.isEmpty() || runko.contains(QLatin1Char('/'))
                                               ? runko
                                               : QFileInfo(valinta).absolutePath() + QLatin1Char('/') + runko);
            }
        } catch (const Virhe&) {
        }
        // The company's own name is read from the period selected in the company list, when that
        // window is loaded and the row is complete. A failure here only leaves the name for the
        // user to type.
        if (auto* w = qobject_cast<formYritysluettelo*>(LadattuIkkuna(QStringLiteral("formYritysluettelo")))) {
            TilikausiRivi r;
            if (w->ValittuRivi(r) && !r.epataydellinen) {
                try {
                    auto oma = Tietokanta::Avaa(gYritysKansio + QLatin1Char('/') + r.sarakkeet[sarTiedosto], true);
                    d->textYrityksenNimi->setText(oma->Arvo(QStringLiteral("SELECT YrityksenNimi FROM OmatTiedot LIMIT 1")).toString());
                } catch (const Virhe&) {
                }
            }
        }
        // Only the file name is passed on, because the proposals are made for the company's own
        // folder and not for the model's.
        d->Ehdota(QFileInfo(valinta).fileName());
        naytaJaLuovuta(d);
    });
}
