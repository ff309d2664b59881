/*
 * Shows the accounting periods of the current company folder with a notes panel beside them, and
 * leads from there to opening, creating or viewing. Lataa reads the folder into an in-memory
 * table, and the grid and ValittuRivi both use the one record set rs_ over it. Actions on a period
 * take the chosen row from ValittuRivi. gKaudetSuljetaanTahallaan tells closeEvent whether the
 * window is leaving for the company list or the user wants to end the program. Other parts reach
 * the list through the named actions registered at the end.
 */
#include "periods/formYritysluettelo.h"

#include "common/aikaleima.h"
#include "common/asetukset.h"
#include "common/globals.h"
#include "common/ikkunapaikat.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "common/tiedostovalinnat.h"
#include "company/frmYrityksenPerustiedot.h"
#include "company/muistiolaatikko.h"
#include "company/perustiedot.h"
#include "company/ulkoasu.h"
#include "company/yritysovi.h"
#include "output/tulostusasetukset.h"
#include "periods/formLuoTilikausi.h"
#include "periods/formVelhoOmat.h"
#include "periods/formVelhoTava.h"
#include "periods/formVelhoTka.h"
#include "periods/formYhtiomuodosta.h"
#include "periods/rahayksikko.h"
#include "periods/tietokannantiivistys.h"
#include "periods/tilikaudenavaus.h"
#include "periods/tilipuitteistot.h"
#include "periods/varmuusasetukset.h"
#include "periods/varmuusikkunat.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/lomake.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

formYritysluettelo::formYritysluettelo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("formYritysluettelo"));
    // The object name is set before registering, because the window is later looked up by that
    // name with LadattuIkkuna.
    RekisteroiIkkuna(this);
    // Qt must not delete the window by itself on close; closeEvent passes an accepted close to
    // Unload.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* v = new QVBoxLayout(this);
    valikot = new QMenuBar(this);
    v->setMenuBar(valikot);
    luoValikot();

    auto* ylarivi = new QHBoxLayout;
    gridYritysluettelo = LuoKontrolli<DataGrid>(this, QStringLiteral("gridYritysluettelo"));
    // The rows describe files in the folder and live in a table in memory, so an edit made in the
    // grid would not reach any period file.
    gridYritysluettelo->SetAllowAddNew(false);
    gridYritysluettelo->SetAllowUpdate(false);
    gridYritysluettelo->SetAllowDelete(false);
    ylarivi->addWidget(gridYritysluettelo, 3);
    muistio = new muistiolaatikko(this);
    ylarivi->addWidget(muistio, 2);
    v->addLayout(ylarivi, 1);

    auto* alarivi = new QHBoxLayout;
    auto* vasen = new QVBoxLayout;
    cmndKirjaaYritysta = LuoKontrolli<QPushButton>(this, QStringLiteral("cmndKirjaaYritysta"));
    cmndKirjaaYritysta->setText(QStringLiteral("&Kirjaa tilikautta"));
    cmdTauko = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdTauko"));
    cmdTauko->setText(QStringLiteral("Tauolle"));
    vasen->addWidget(cmndKirjaaYritysta);
    vasen->addWidget(cmdTauko);
    alarivi->addLayout(vasen);
    Frame1 = LuoKontrolli<QGroupBox>(this, QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Luo uusi tilikausi"));
    auto* f = new QVBoxLayout(Frame1);
    const auto nappi = [&](QPushButton*& b, const char* nimi, const char* teksti) {
        b = LuoKontrolli<QPushButton>(Frame1, QString::fromLatin1(nimi));
        b->setText(QString::fromUtf8(teksti));
        f->addWidget(b);
    };
    nappi(cmndUusiYritys, "cmndUusiYritys", "&Vaiheittain");
    nappi(cmndYhtiomuodosta, "cmndYhtiomuodosta", "Y&htiömuotojen malleista");
    nappi(cmndLuoMuunFirmanPerusteella, "cmndLuoMuunFirmanPerusteella", "&Muun yrityksen perusteella");
    nappi(cmndPikaluonti, "cmndPikaluonti", ":n &perusteella");
    alarivi->addWidget(Frame1);
    auto* oikea = new QVBoxLayout;
    cmdPerustiedot = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdPerustiedot"));
    cmdPerustiedot->setText(QStringLiteral("Yrityksen &perustiedot"));
    cmdKatseleTilikarttoja = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdKatseleTilikarttoja"));
    cmdKatseleTilikarttoja->setText(QStringLiteral("K&atsele tilipuitteistoja"));
    cmdKatseleTilikarttoja->setEnabled(OnTilipuitteistojenKatselija());
    cmdKeskitaIkkuna = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdKeskitaIkkuna"));
    cmdKeskitaIkkuna->setText(QStringLiteral("Keskitäikkuna"));
    oikea->addWidget(cmdPerustiedot);
    oikea->addWidget(cmdKatseleTilikarttoja);
    oikea->addWidget(cmdKeskitaIkkuna);
    alarivi->addLayout(oikea);
    alarivi->addStretch(1);
    v->addLayout(alarivi);

    connect(cmndKirjaaYritysta, &QPushButton::clicked, this, &formYritysluettelo::cmndKirjaaYritysta_Click);
    connect(gridYritysluettelo, &DataGrid::DblClick, this, &formYritysluettelo::gridYritysluettelo_DblClick);
    // Keeps the quick-creation button named after the chosen file: a row with 2024.qop gives
    // "2024.qop:n perusteella". Without a valid row the old text stays.
    connect(gridYritysluettelo, &DataGrid::RowColChange, this, [this](const QVariant&, int) {
        TilikausiRivi r;
        if (ValittuRivi(r))
            cmndPikaluonti->setText(r.sarakkeet[sarTiedosto] + QStringLiteral(":n &perusteella"));
    });
    connect(cmndUusiYritys, &QPushButton::clicked, this, &formYritysluettelo::cmndUusiYritys_Click);
    connect(cmndYhtiomuodosta, &QPushButton::clicked, this, &formYritysluettelo::cmndYhtiomuodosta_Click);
    connect(cmndLuoMuunFirmanPerusteella, &QPushButton::clicked, this, &formYritysluettelo::cmndLuoMuunFirmanPerusteella_Click);
    connect(cmndPikaluonti, &QPushButton::clicked, this, &formYritysluettelo::cmndPikaluonti_Click);
    connect(cmdPerustiedot, &QPushButton::clicked, this, &formYritysluettelo::cmdPerustiedot_Click);
    connect(cmdKatseleTilikarttoja, &QPushButton::clicked, this, &formYritysluettelo::cmdKatseleTilikarttoja_Click);
    connect(cmdKeskitaIkkuna, &QPushButton::clicked, this, &formYritysluettelo::cmdKeskitaIkkuna_Click);
    connect(cmdTauko, &QPushButton::clicked, this, [] {
        // The registered action goes first; the direct call is the fallback for when
        // SuoritaToiminto returns false.
        if (!SuoritaToiminto(QStringLiteral("se_TaukoLeima")))
            se_TaukoLeima();
    });
    // The notes panel switches the default button off and on through k. The button is the same one
    // Lataa made the default: the opening button when periods are listed, otherwise the
    // step-by-step creation.
    connect(muistio, &muistiolaatikko::oletusnappi, this, [this](bool k) {
        (cmndKirjaaYritysta->isVisible() ? cmndKirjaaYritysta : cmndUusiYritys)->setDefault(k);
    });
    resize(1000, 560);
    // Comes last because it fills the grid, shows or hides buttons and reads the notes, all of
    // which must have been built by now.
    Lataa();
}

formYritysluettelo::~formYritysluettelo()
{
    // rs_ is a member and is destroyed before the child widgets, which go in the QWidget
    // destructor. Without this the grid would still point to a deleted record set.
    gridYritysluettelo->AsetaTietue(nullptr);
}

Tietue* formYritysluettelo::dataNaytaTilikaudet() const
{
    return rs_.get();
}

int formYritysluettelo::Rivimaara() const
{
    return rs_ ? int(rs_->RecordCount()) : 0;
}

// Reads the folder again and rebuilds the whole view, so it serves both the constructor and a
// later return to a window already loaded. The texts, columns, chosen row, window place and notes
// are all set anew.
void formYritysluettelo::Lataa()
{
    Suojaa(1389, QStringLiteral("formYritysluettelo"), QStringLiteral("Form_Load"), [&] {
        KielelleFormi(this);
        AsetaTekstikenttienUlkoasu(this);
        setWindowTitle(KielelleRuu(QStringLiteral("TILIKAUDET")) + QStringLiteral(" - ") + YrNimiRuudulla() +
                       (gDebugTila == -1 ? QStringLiteral(" - formYritysluettelo") : QString()));
        KorjaaKielitiedosto(gYritysKansio);
        const Tilikausiluettelo l = LueTilikaudet(gYritysKansio);
        // A locked file does not stop the loading: the message names it, and the rows in l are
        // still shown.
        if (!l.lukittuTiedosto.isEmpty())
            MsgBox(QStringLiteral("En voi lukea tiedostoa ") + l.lukittuTiedosto +
                       QStringLiteral(". Sulje ohjelma, joka käyttää sitä, ja yritä uudelleen.") + QStringLiteral("\n\n") +
                       l.lukitusvirhe + QStringLiteral("\nVirhenumero ") + QString::number(l.lukitusnumero) +
                       QStringLiteral("\nRutiinista formYritysluettelo Form_Load"),
                   vbOKOnly + vbExclamation);
        // The order matters: the grid lets go of the record set, the record set goes next, and
        // only then is the table it was built on replaced. The grid gets the new record set after
        // its columns have been made again.
        gridYritysluettelo->AsetaTietue(nullptr);
        rs_.reset();
        lista_ = Tietokanta::Muistiin();
        TaytaTilikausitaulu(*lista_, l.rivit);
        rs_ = std::make_unique<Tietue>(*lista_, QStringLiteral("Tilikaudet"), TietueTyyppi::Dynaset);
        gridYritysluettelo->PoistaSarakkeet();
        const QStringList nimet = TilikausiSarakkeet();
        // Widths in the order of TilikausiSarakkeet. A new column there needs its width here too,
        // since the loop runs by the number of names.
        const double leveydet[] = {3000, 2600, 1300, 700, 700, 1000, 1500};
        for (int i = 0; i < nimet.size(); ++i)
            gridYritysluettelo->LisaaSarake(KielelleRuu(nimet[i]), nimet[i], leveydet[i]);
        gridYritysluettelo->AsetaTietue(rs_.get());
        // All seven columns in view without sideways scrolling; the notes
        // beside the list take the rest of the width.
        {
            DataGrid* g = gridYritysluettelo;
            // The row header, both frame edges and the vertical scroll bar are counted besides the
            // columns; without them the last column would be partly covered.
            int leveys = g->verticalHeader()->sizeHint().width() + 2 * g->frameWidth() +
                         g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g);
            for (int i = 0; i < g->model()->columnCount(); ++i) leveys += g->columnWidth(i);
            g->setMinimumWidth(leveys);
            // The notes may ask for at most 160 pixels as their minimum, so a long text line in
            // them cannot force the window wider.
            muistio->setMinimumWidth(std::min(muistio->minimumSizeHint().width(), 160));
        }
        const bool kausia = !l.rivit.isEmpty();
        // In an empty folder there is nothing to open or to copy from, so both buttons that need a
        // row are hidden and step-by-step creation becomes the default.
        cmndPikaluonti->setVisible(kausia);
        cmndKirjaaYritysta->setVisible(kausia);
        (kausia ? cmndKirjaaYritysta : cmndUusiYritys)->setDefault(true);
        if (kausia) {
            // The period last open stays chosen (the newest file is chosen
            // only when none of this company was open): a split or a copy
            // leaves newer files beside it.
            int valittu = 0;
            const QFileInfo avoin(gTilikausiTietokanta);
            // The folders are compared as QFileInfo objects and not as text, because the same
            // folder can be written in more than one way. If the open file is in this folder but
            // not in the list, row 0 remains the choice.
            if (!gTilikausiTietokanta.isEmpty() && QFileInfo(avoin.absolutePath()) == QFileInfo(gYritysKansio))
                for (int i = 0; i < l.rivit.size(); ++i)
                    if (l.rivit[i].sarakkeet[sarTiedosto] == avoin.fileName()) valittu = i;
            gridYritysluettelo->SiirryRiville(valittu, 0);
            cmndPikaluonti->setText(l.rivit[valittu].sarakkeet[sarTiedosto] + QStringLiteral(":n &perusteella"));
        }
        AsetaRuudukkojenUlkoasu(this);
        se_LueIkkunanPaikka(this, gJuurenPolku + QStringLiteral("ikkkaude.oma"));
        // Each load puts the window back in its normal state, where the close box means ending the
        // program.
        gKaudetSuljetaanTahallaan = 0;
        // Remembers which folder was current when the notes were read. closeEvent saves them only
        // while gTyoKansio is still the same, so they are not saved after a change of folder.
        tag_ = gTyoKansio;
        muistio->Lue();
        // The panel is hidden when the saved setting says so or when the separate frmMuistio
        // window is loaded, which avoids showing two notes views at once.
        const bool piilota =
            LomakkeenValintaruutu(OhjelmanTiedosto(QStringLiteral("leikedes.oma")), QStringLiteral("chkPiilotaMuistiinpanot"), false) ||
            IsLoaded(QStringLiteral("frmMuistio"));
        muistio->setVisible(!piilota);
    });
}

// Copies the row chosen in the grid into r and returns true. With no record set, an empty list or
// no valid row it returns false and leaves r untouched, so callers must test the result. Though
// const, it moves the position of rs_, which the grid also uses.
bool formYritysluettelo::ValittuRivi(TilikausiRivi& r) const
{
    if (!rs_ || rs_->RecordCount() == 0)
        return false;
    const int i = gridYritysluettelo->RiviIndeksi();
    if (i < 0 || i >= rs_->RecordCount())
        return false;
    rs_->SetAbsolutePosition(i);
    if (rs_->Eof() || rs_->Bof())
        return false;
    for (int c = 0; c < kTilikausiSarakkeita; ++c)
        r.sarakkeet[c] = rs_->Arvo(c).toString();
    // An incomplete period is known only by the marker text in its company name column. The
    // comparison uses the translated text, so the marker must have been written into the table in
    // the same language.
    r.epataydellinen = r.sarakkeet[sarYritys] == KielelleRuu(QStringLiteral("!! ÄLÄ VALITSE TÄTÄ !!"));
    return true;
}

// Chooses the first row whose file name is exactly the given one, with upper and lower case kept
// apart. An unknown name ends the loop without moving the grid.
void formYritysluettelo::ValitseTiedosto(const QString& tiedosto)
{
    if (!rs_)
        return;
    for (int i = 0; i < rs_->RecordCount(); ++i) {
        rs_->SetAbsolutePosition(i);
        if (rs_->Arvo(sarTiedosto).toString() == tiedosto) {
            gridYritysluettelo->SiirryRiville(i, 0);
            return;
        }
    }
}

void formYritysluettelo::PaivitaYritysnimi(const QString& nimi)
{
    if (!lista_)
        return;
    // Changes only the table in memory, not the period files. The column name contains a space and
    // therefore has to be quoted. The record set must be queried again before the grid is redrawn,
    // or the old name could still be shown.
    lista_->Suorita(QStringLiteral("UPDATE Tilikaudet SET ") + Lainaa(QStringLiteral("Yrityksen nimi")) + QStringLiteral(" = ?"),
                    {nimi});
    rs_->Requery();
    gridYritysluettelo->Refresh();
    setWindowTitle(KielelleRuu(QStringLiteral("TILIKAUDET")) + QStringLiteral(" - ") + YrNimiRuudulla());
}

void formYritysluettelo::tallennaPaikka()
{
    se_TallennaIkkunanPaikka(this, gJuurenPolku + QStringLiteral("ikkkaude.oma"));
}

// The common path for the button and the double click. The notes are saved before the period is
// opened, because opening may change the current folder. Only the button saves the window's place;
// napilla is also passed on so that the opening can tell the two apart. The grid column travels
// along as sarake.
void formYritysluettelo::avaa(int sarake, bool napilla)
{
    TilikausiRivi r;
    if (!ValittuRivi(r))
        return;
    if (r.epataydellinen) {
        MsgBox(KielelleRuu(QStringLiteral("Tätä tilikautta ei voi avata: tiedosto on epätäydellinen tai toisen ohjelman käytössä.")),
               vbOKOnly + vbExclamation);
        return;
    }
    muistio->Tallenna();
    if (napilla)
        tallennaPaikka();
    AvaaValittuTilikausi({r.sarakkeet[sarTiedosto], r.sarakkeet[sarYritys], r.sarakkeet[sarTilikausi], r.sarakkeet[sarAvaus]},
                         sarake, napilla);
}

void formYritysluettelo::cmndKirjaaYritysta_Click()
{
    Tiimalasi t;
    avaa(gridYritysluettelo->Col(), true);
}

void formYritysluettelo::gridYritysluettelo_DblClick()
{
    avaa(gridYritysluettelo->Col(), false);
}

void formYritysluettelo::cmndUusiYritys_Click()
{
    Suojaa(1387, QString(), QStringLiteral("cmndUusiYritys_Click"), [&] {
        tallennaPaikka();
        // Set before the first wizard window opens, so that the flag is already in force when that
        // window is built.
        gVaiheittain = -1;
        AvaaVelhoOmat();
    });
}

void formYritysluettelo::cmndYhtiomuodosta_Click()
{
    tallennaPaikka();
    // A new dialog is made for each use and unloaded after the modal Show returns, so nothing
    // typed earlier is carried over.
    auto* d = new formYhtiomuodosta;
    d->Show(vbModal);
    Unload(d);
}

void formYritysluettelo::cmndLuoMuunFirmanPerusteella_Click()
{
    tallennaPaikka();
    LuoMuunFirmanPerusteella();
}

void formYritysluettelo::cmndPikaluonti_Click()
{
    TilikausiRivi r;
    // The place is saved only once a row is certain; without one, the click does nothing.
    if (!ValittuRivi(r))
        return;
    tallennaPaikka();
    LuoPikaisesti(r.sarakkeet[sarTiedosto]);
}

void formYritysluettelo::cmdPerustiedot_Click()
{
    Suojaa(7213, QStringLiteral("formYritysluettelo"), QStringLiteral("cmdPerustiedot_Click"), [&] {
        auto* p = new frmYrityksenPerustiedot;
        // The tag has to be in place before Show, as the dialog is unloaded right after the modal
        // call returns.
        p->setProperty("Tag", QStringLiteral("tilikaudet-ikkunasta"));
        p->Show(vbModal);
        Unload(p);
    });
}

void formYritysluettelo::cmdKatseleTilikarttoja_Click()
{
    Suojaa(7282, QStringLiteral("formYritysluettelo"), QStringLiteral("cmdKatseleTilikarttoja_Click"), [&] {
        TilikausiRivi r;
        Tilipuitteistokatselu k;
        if (ValittuRivi(r)) {
            const QString polku = gYritysKansio + QLatin1Char('/') + r.sarakkeet[sarTiedosto];
            // Only a qop file is offered as the starting chart, in upper or lower case. For other
            // rows the viewer opens without a starting point.
            if (polku.endsWith(QLatin1String("qop"), Qt::CaseInsensitive)) {
                // Nothing of a period the door refuses is shown or read.
                TarkistaYrityksenTiedosto(polku);
                k.tilikartta = polku;
                // The frame is an extra: if the period cannot be read, or its frame file is empty
                // or no longer exists, the viewer still opens with the chart alone.
                try {
                    auto db = Tietokanta::Avaa(polku, true);
                    const QString runko = db->Arvo(QStringLiteral("SELECT Tilirunko FROM OmatTiedot LIMIT 1")).toString();
                    if (!runko.isEmpty() && QFile::exists(runko))
                        k.runko = runko;
                } catch (const Virhe&) {
                }
            }
        }
        // Viewing from here changes nothing, so the viewer gets a single exit button and its
        // result is not used.
        k.eiKayttoonNakyvissa = false;
        k.otaKayttoonTeksti = QStringLiteral("&Poistu");
        KatseleTilipuitteistoja(k);
    });
}

void formYritysluettelo::cmdKeskitaIkkuna_Click()
{
    // A maximised or minimised window is first restored, so that the move takes effect on its
    // normal frame.
    showNormal();
    move(TwipeistaPikseleiksi(10), TwipeistaPikseleiksi(10));
    // The question comes only when the counter is 1, and the last line turns 0 into 1 and 1 into
    // 0. A click at 0 thus just moves the window, the next one also offers the reset, and the one
    // after that just moves it again.
    if (keskityslaskuri_ == 1 &&
        MsgBox(QStringLiteral("Palautetaanko ikkunoiden sijainnit perusasetuksiin?"), vbYesNo + vbQuestion,
               QStringLiteral("IKKUNOIDEN PALAUTTAMINEN NÄKYVÄLLE ALUEELLE")) == vbYes) {
        // Removing these files makes the windows lose their saved places; ikkkaude.oma is this
        // window's own and is written again by the next tallennaPaikka.
        for (const char* n : {"mdipaikk.oma", "ikkkaude.oma", "ikkyrlu.oma", "ikverovu.oma"})
            QFile::remove(gJuurenPolku + QLatin1String(n));
        if (!gTyoKansio.isEmpty())
            QFile::remove(gTyoKansio + QStringLiteral("kpmdikk.oma"));
        MsgBox(QStringLiteral("HUOM: Jos päiväkirjan kirjaustilaikkuna ei tule näkyviin, poista yrityksen kansioista "
                              "tiedosto kpmdikk.oma (esim. ") +
                   (gTyoKansio.isEmpty() ? gJuurenPolku + QStringLiteral("yritys/") : gTyoKansio) + QStringLiteral("kpmdikk.oma)"),
               vbOKOnly, QStringLiteral("Poista myös yritysten kansioista kpmdikk.oma -tiedostot"));
    }
    keskityslaskuri_ = 1 - keskityslaskuri_;
}

void formYritysluettelo::menuTiedostoLopeta_Click()
{
    Suojaa(1397, QStringLiteral("formYritysluettelo"), QStringLiteral("menuTiedostoLopeta_Click"), [&] {
        tallennaPaikka();
        muistio->Tallenna();
    });
    // Asked for outside the saving block, after the place and the notes have been stored.
    SuoritaToiminto(QStringLiteral("Lopeta"));
}

void formYritysluettelo::menuYritysVaihdaYritys_Click()
{
    Suojaa(1400, QStringLiteral("formYritysluettelo"), QStringLiteral("menuYritysVaihdaYritys_Click"), [&] {
        Tiimalasi t;
        tallennaPaikka();
        muistio->Tallenna();
        // Must be set before the return to the company list: with 0 here, closeEvent would refuse
        // the close and ask to end the program instead.
        gKaudetSuljetaanTahallaan = -1;
        // The period was left, and the backup offered, before this list came
        // up: no second offer or automatic copy on the way to the company list.
        SuoritaToiminto(QStringLiteral("PalaaYritysluetteloon"), kIlmanVarmuuskopiota);
    });
}

// Saves the notes in either case if their folder is still current, then decides by the flag. With
// -1 the close is accepted and the window unloaded; otherwise the close is refused and "Lopeta"
// decides, so the window remains if the program does not end.
void formYritysluettelo::closeEvent(QCloseEvent* e)
{
    Suojaa(1390, QStringLiteral("formYritysluettelo"), QStringLiteral("Form_Unload"), [&] {
        if (tag_ == gTyoKansio)
            muistio->Tallenna();
    });
    if (gKaudetSuljetaanTahallaan == -1) {
        e->accept();
        Unload(this);
        return;
    }
    e->ignore();
    SuoritaToiminto(QStringLiteral("Lopeta"));
}

void NaytaTilikausiluettelo()
{
    auto* w = qobject_cast<formYritysluettelo*>(LadattuIkkuna(QStringLiteral("formYritysluettelo")));
    // The constructor already calls Lataa, so only a window found loaded is read again here;
    // otherwise the folder would be read twice.
    if (!w)
        w = new formYritysluettelo;
    else
        w->Lataa();
    // Clears a -1 left by an earlier return to the company list, so the close box ends the program
    // again.
    gKaudetSuljetaanTahallaan = 0;
    w->show();
    w->raise();
    w->activateWindow();
}

void RekisteroiTilikausitoiminnot()
{
    AsetaToiminto(QStringLiteral("formYritysluettelo"), [](const QString&) { NaytaTilikausiluettelo(); });
    AsetaToiminto(QStringLiteral("VarmistaRakayksikkoKentta"), [](const QString&) { VarmistaRakayksikkoKentta(); });
    // The name changes only in a list that is loaded. Otherwise nothing needs doing, since the
    // next Lataa reads the names from the folder.
    AsetaToiminto(QStringLiteral("PaivitaTilikausienYritysnimi"), [](const QString& nimi) {
        if (auto* w = qobject_cast<formYritysluettelo*>(LadattuIkkuna(QStringLiteral("formYritysluettelo"))))
            w->PaivitaYritysnimi(nimi);
    });
    AsetaToiminto(QStringLiteral("formVelhoTka"), [](const QString&) { AvaaVelhoTka(); });
    AsetaToiminto(QStringLiteral("formVelhoTava"), [](const QString&) { AvaaVelhoTava(); });
    fe_Muuntokerroin();
    RekisteroiVarmuustoiminnot();
    RekisteroiTietokannanTiivistys();
}
