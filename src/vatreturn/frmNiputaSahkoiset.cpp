/*
 * Builds and runs a dialog that joins a folder's return files into one bundle, moves the joined
 * files to another folder and can open the sending service in the browser. The folder field drives
 * the list: a change of its text, typed or set by code, refills the list from disk, while viewing
 * and deleting act on the current row. The join takes its paths from the fields, so the chosen row
 * has no effect on it. Its steps keep a fixed order: check, ask about overwriting, save the
 * choices, join, report, show, close.
 */
#include "vatreturn/frmNiputaSahkoiset.h"

#include "common/globals.h"
#include "common/kayttajakohtainen.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "common/tiedostovalinnat.h"
#include "common/tukityokalut.h"
#include "common/ulkoisetohjelmat.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"
#include "vatreturn/nippu.h"
#include "vatreturn/tyvialv.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The name is added with no separator, so the folder returned here has to end in one. The restore
// in the constructor and the save in cmdOK_Click both come through this function and so meet at
// the same file.
QString nipilm() { return fe_AikaleimaTyontekijakansio() + QStringLiteral("nipilm.oma"); }
const QString kModuuli = QStringLiteral("frmNiputaSahkoiset");

// Makes a folder text ready for a file name to be added: "C:/a" and "C:/a/ " both become "C:/a/".
// An empty text becomes "/".
QString kauttaviivalla(QString k)
{
    k = k.trimmed();
    if (!k.endsWith(QLatin1Char('/'))) k += QLatin1Char('/');
    return k;
}

}  // namespace

frmNiputaSahkoiset::frmNiputaSahkoiset(QWidget* parent) : Lomake(parent)
{
    setObjectName(kModuuli);
    setWindowTitle(QStringLiteral("Niputa sähköiset ilmoitukset, jotta voit lähettää ne Ilmoittimella samalla kertaa"));
    auto* g = new QGridLayout(this);
    // Creates a control of the type its member pointer is declared with, so the declaration in the
    // header decides the class. The parent goes last, after the caption if there is one, which
    // fits the constructors of the Qt classes used here. The name matters as well: cmdOK_Click
    // drops the list's saved lines by the prefix "lstTiedostot".
    auto tee = [&](auto*& w, const char* nimi, auto&&... args) {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(w)>>;
        w = new T(args..., this);
        w->setObjectName(QString::fromLatin1(nimi));
    };
    tee(Label1, "Label1", QStringLiteral("Kansio, jossa oleva ilmoitustiedostot niputetaan"));
    tee(txtKansio, "txtKansio");
    tee(cmdSelaa, "cmdSelaa", QStringLiteral("&Selaa..."));
    tee(Label2, "Label2", QStringLiteral("Niputetaan tiedostot:"));
    lstTiedostot = new QListWidget(this);
    lstTiedostot->setObjectName(QStringLiteral("lstTiedostot"));
    tee(cmdMuokkaa, "cmdMuokkaa", QStringLiteral("&Katsele / Muokkaa..."));
    tee(cmdPoista, "cmdPoista", QStringLiteral("P&oista..."));
    tee(Label3, "Label3", QStringLiteral("Minkänimiseksi tiedostoksi niputetaan?"));
    tee(txtNipputiedosto, "txtNipputiedosto");
    tee(cmdSelaaNipputiedosto, "cmdSelaaNipputiedosto", QStringLiteral("S&elaa..."));
    tee(Label4, "Label4", QStringLiteral("Kansio, jonne yksittäiset tiedostot siirretään niputuksen jälkeen"));
    tee(txtPoistoKansio, "txtPoistoKansio");
    tee(Command1, "Command1", QStringLiteral("Se&laa..."));
    tee(chkTiedostonimiLeikepoydalle, "chkTiedostonimiLeikepoydalle",
        QStringLiteral("Kopioidaan nippuilmoitustiedoston nimi leikepöydälle, josta voit liittää sen Ilmoittimen tekstikenttään"));
    tee(chkKaynnistaIlmoitin, "chkKaynnistaIlmoitin", QStringLiteral("Käynnistetään Ilmoitin nettiselaimeen"));
    tee(cmdOK, "cmdOK", QStringLiteral("&Niputa!"));
    tee(cmdPeruuta, "cmdPeruuta", QStringLiteral("&Peruuta"));
    // Set before se_LueFormi runs, so that these are starting values which a saved choice can
    // still replace.
    chkTiedostonimiLeikepoydalle->setChecked(true);
    chkKaynnistaIlmoitin->setChecked(true);
    cmdOK->setDefault(true);
    // r++ stands at the last widget of a grid row. The list starts on row 3 and spans two rows, so
    // the view button sits beside it on row 3 and the delete button on row 4; the next label lands
    // on row 5.
    int r = 0;
    g->addWidget(Label1, r++, 0, 1, 3);
    g->addWidget(txtKansio, r, 0, 1, 2);
    g->addWidget(cmdSelaa, r++, 2);
    g->addWidget(Label2, r++, 0, 1, 3);
    g->addWidget(lstTiedostot, r, 0, 2, 2);
    g->addWidget(cmdMuokkaa, r++, 2);
    g->addWidget(cmdPoista, r++, 2);
    g->addWidget(Label3, r++, 0, 1, 3);
    g->addWidget(txtNipputiedosto, r, 0, 1, 2);
    g->addWidget(cmdSelaaNipputiedosto, r++, 2);
    g->addWidget(Label4, r++, 0, 1, 3);
    g->addWidget(txtPoistoKansio, r, 0, 1, 2);
    g->addWidget(Command1, r++, 2);
    g->addWidget(chkTiedostonimiLeikepoydalle, r++, 0, 1, 3);
    g->addWidget(chkKaynnistaIlmoitin, r++, 0, 1, 3);
    g->addWidget(cmdOK, r, 1);
    g->addWidget(cmdPeruuta, r, 2);

    // QLineEdit emits textChanged for setText too, so a folder set by code refills the list just
    // as typing does. The connection has to be made before the fields are filled below.
    connect(txtKansio, &QLineEdit::textChanged, this, &frmNiputaSahkoiset::cmdKansio_Change);
    connect(cmdSelaa, &QPushButton::clicked, this, &frmNiputaSahkoiset::cmdSelaa_Click);
    connect(Command1, &QPushButton::clicked, this, &frmNiputaSahkoiset::Command1_Click);
    connect(cmdSelaaNipputiedosto, &QPushButton::clicked, this, &frmNiputaSahkoiset::cmdSelaaNipputiedosto_Click);
    connect(cmdMuokkaa, &QPushButton::clicked, this, &frmNiputaSahkoiset::cmdMuokkaa_Click);
    connect(cmdPoista, &QPushButton::clicked, this, &frmNiputaSahkoiset::cmdPoista_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmNiputaSahkoiset::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmNiputaSahkoiset::cmdPeruuta_Click);

    Suojaa(3336, kModuuli, QStringLiteral("Form_Load"), [&] {
        if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - frmNiputaSahkoiset"));
        // The list is not restored from the file: it always shows the folder.
        se_LueFormi(nipilm(), this);
        // Defaults go only into fields still blank after the restore, so saved paths win. With
        // "C:" as the local drive the folder becomes "C:/ilmoitin" and the bundle
        // "C:/ilmoitin/lahetys/nippu.nip".
        const QString paikallinen = kauttaviivalla(fe_LokaaliLevyasema());
        if (txtKansio->text().trimmed().isEmpty()) txtKansio->setText(paikallinen + QStringLiteral("ilmoitin"));
        if (txtNipputiedosto->text().trimmed().isEmpty())
            txtNipputiedosto->setText(paikallinen + QStringLiteral("ilmoitin/lahetys/nippu.nip"));
        if (txtPoistoKansio->text().trimmed().isEmpty()) txtPoistoKansio->setText(paikallinen + QStringLiteral("ilmoitin/osaset/"));
        // Runs after all restoring, so the list ends up showing the folder whatever se_LueFormi
        // did to it.
        cmdKansio_Change();
    });
}

// Runs at each edit of the folder text, so half-typed names are looked up too. The old rows are
// cleared first, or each refill would add to them. cmdPoista_Click calls this directly, since a
// deletion changes the folder but not the text.
void frmNiputaSahkoiset::cmdKansio_Change()
{
    Suojaa(3337, kModuuli, QStringLiteral("cmdKansio_Change"), [&] {
        lstTiedostot->clear();
        lstTiedostot->addItems(NiputettavatTiedostot(txtKansio->text().trimmed()));
    });
}

void frmNiputaSahkoiset::cmdSelaa_Click()
{
    se_ValitseHakemisto(txtKansio, txtKansio->text(), QStringLiteral("Mene kansioon, jossa olevat ilmoitustiedostot niputetaan"));
}

void frmNiputaSahkoiset::Command1_Click()
{
    se_ValitseHakemisto(txtPoistoKansio, txtPoistoKansio->text(),
                        QStringLiteral("Mene kansioon, jonne yksittäiset tiedostot siirretään niputuksen jälkeen"));
}

void frmNiputaSahkoiset::cmdSelaaNipputiedosto_Click()
{
    const QString valittu = fe_TallennaNimella(QStringLiteral("?") + txtNipputiedosto->text().trimmed(),
                                               QStringLiteral("Minkänimiseksi nippu tallennetaan"), QStringLiteral("*.*"),
                                               QStringLiteral("*"));
    // An empty answer keeps the name already in the field.
    if (!valittu.isEmpty()) txtNipputiedosto->setText(valittu);
}

void frmNiputaSahkoiset::cmdMuokkaa_Click()
{
    Suojaa(3333, kModuuli, QStringLiteral("cmdMuokkaa_Click"), [&] {
        // The path is put together from the folder field at the time of the click. With no current
        // row nothing happens.
        if (auto* i = lstTiedostot->currentItem()) se_AvaaMuistioon(kauttaviivalla(txtKansio->text()) + i->text());
    });
}

void frmNiputaSahkoiset::cmdPoista_Click()
{
    Suojaa(3335, kModuuli, QStringLiteral("cmdPoista_Click"), [&] {
        auto* i = lstTiedostot->currentItem();
        if (!i) return;
        const QString polku = kauttaviivalla(txtKansio->text()) + i->text();
        // No is the default button, so a stray Enter deletes nothing. The return leaves the
        // guarded block before the file is touched.
        if (MsgBox(QStringLiteral("Tuhotaanko tiedosto ") + polku, vbYesNo + vbQuestion + vbDefaultButton2) != vbYes) return;
        fe_PoistaTiedosto(polku);  // judged where it lies: the folder is typed
        cmdKansio_Change();
    });
}

// Each early return leaves the dialog open with its fields as they are, so the user can correct
// them and try again; Unload is reached only after the join has succeeded.
void frmNiputaSahkoiset::cmdOK_Click()
{
    Suojaa(3334, kModuuli, QStringLiteral("cmdOK_Click"), [&] {
        const QString kansio = txtKansio->text().trimmed();
        const QString nippu = txtNipputiedosto->text().trimmed();
        const QString siirto = txtPoistoKansio->text().trimmed();
        const QString virhe = TarkistaNippukansiot(kansio, nippu, siirto);
        if (!virhe.isEmpty()) {
            MsgBox(virhe);
            return;
        }
        if (QFileInfo::exists(nippu) &&
            MsgBox(QStringLiteral("Tiedosto ") + nippu + QStringLiteral(" on jo levyllä. Tallennetaanko sen tilalle?"),
                   vbYesNo + vbQuestion + vbDefaultButton2) != vbYes)
            return;
        // The list is left out: restoring it would stop the rest of the restore.
        QStringList rivit;
        for (const QString& r : LomakkeenRivit(this))
            if (!r.startsWith(QStringLiteral("lstTiedostot"), Qt::CaseInsensitive)) rivit << r;
        // Saved before the join, so the choices are kept even when the join fails.
        KirjoitaRivit(nipilm(), rivit);
        // Declared outside the inner block because the message below needs it after that block has
        // ended. The inner Suojaa gives false when the join fails, and the return then skips the
        // viewer, the clipboard and the browser.
        QStringList siirtamatta;
        if (!Suojaa(7440, QStringLiteral("nippuilm"), QStringLiteral("nipilm_YhdisteleIlmoitustiedostotKansiossa"),
                    [&] { siirtamatta = nipilm_YhdisteleIlmoitustiedostotKansiossa(kansio, nippu, siirto); }))
            return;
        // Files that could not be moved are already in the bundle, so they are only reported and
        // the run goes on.
        if (!siirtamatta.isEmpty())
            MsgBox(QStringLiteral("Nämä tiedostot niputettiin, mutta niitä ei voitu siirtää kansioon ") + siirto +
                   QStringLiteral(", joten ne jäivät paikalleen: ") + siirtamatta.join(QStringLiteral(", ")));
        se_AvaaMuistioon(nippu);
        if (chkTiedostonimiLeikepoydalle->isChecked()) AsetaLeikepoytaTeksti(nippu);
        // An empty service address keeps the browser closed even when the box is ticked.
        if (chkKaynnistaIlmoitin->isChecked() && !TyviPalvelunOsoite().isEmpty()) se_AvaaUrlSelaimella(TyviPalvelunOsoite());
        Unload(this);
    });
}

// Leaves nipilm.oma as it was; files deleted through the list meanwhile stay deleted.
void frmNiputaSahkoiset::cmdPeruuta_Click() { Unload(this); }
