/*
 * Reads a bank statement copied from a web browser into the open journal. The constructor builds
 * the controls, restores the saved settings, and fills in the voucher year and the clipboard text.
 * Each reading button calls Liita with its statement layout; Liita takes the clipboard text again,
 * collects the controls into one settings object through Asetukset, and passes both to
 * LiitaVerkkotiliote. The window is accepted only when that call returns true, and otherwise stays
 * open for another try. Bank accounts are recognised by a function that other code hands in
 * through AsetaPankkitilinEtsija.
 */
#include "imports/csv/frmVerkkotiliote.h"

#include "common/globals.h"
#include "common/kielto.h"
#include "common/lomakeapu.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "imports/csv/verkkotiliotekomento.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vieritys.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace verkkotiliote;

namespace {

QString AsetusPolku() { return gTyoKansio + QStringLiteral("verkkotiliote-tuo.oma"); }

// The function object lives inside this function and is created on first use, so it can be set at
// any point of the program's start. It is empty until then, which Asetukset allows for.
std::function<QString(const QString&)>& Etsija()
{
    static std::function<QString(const QString&)> e;
    return e;
}

}  // namespace

// A later call replaces the earlier function. The settings look it up at the moment of each
// search, so the newest one is used even by settings collected before the change.
void AsetaPankkitilinEtsija(std::function<QString(const QString&)> etsija) { Etsija() = std::move(etsija); }

frmVerkkotiliote::frmVerkkotiliote(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmVerkkotiliote"));
    setWindowTitle(QStringLiteral("Liitä verkkotiliote nettiselaimesta (Op, Aktia, Handelsbanken, muut pankit: kysy!)"));
    se_DebugOtsikko(this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Kopioi ensin verkkotiliote leikepöydälle (Ctrl A ja Ctrl C). "
                                           "Napsauta sitten Liitä verkkotiilote -painiketta"),
                            this));
    // An index of 0 or more marks one of a row of controls that share an object name and are told
    // apart by the index. The default -1 means a control that stands alone.
    const auto teksti = [&](const char* nimi, int indeksi = -1, const QString& arvo = QString()) {
        auto* e = new QLineEdit(arvo, this);
        e->setObjectName(QString::fromLatin1(nimi));
        if (indeksi >= 0) AsetaKontrollinIndeksi(e, indeksi);
        return e;
    };
    // Radio buttons with the same parent exclude one another, so each group has to pass its own
    // group box as isa. With a shared parent, a choice in one group would clear the choice in
    // another.
    const auto valinta = [&](const char* nimi, const QString& otsikko, QWidget* isa, int indeksi = -1) {
        auto* o = new QRadioButton(otsikko, isa);
        o->setObjectName(QString::fromLatin1(nimi));
        if (indeksi >= 0) AsetaKontrollinIndeksi(o, indeksi);
        return o;
    };
    auto* yla = new QHBoxLayout;
    auto* pankki = new QGroupBox(QStringLiteral("Pankkitilille annetaan kirjanpidon tilinumero"), this);
    auto* pg = new QGridLayout(pankki);
    optTilinumeroTunnistaen =
        valinta("optTilinumeroTunnistaen", QStringLiteral("\"määritä pankkitilit\" listalta tunnistamalla"), pankki);
    pg->addWidget(optTilinumeroTunnistaen, 0, 0, 1, 4);
    // These six options and the recognising one above have the same parent, so just one of the
    // seven is on. Row 0 is taken by the recognising option, hence i + 1.
    for (int i = 0; i < 6; ++i) {
        optTilinumeronTunnistus[i] = valinta("optTilinumeronTunnistus", QStringLiteral("anna numeroksi"), pankki, i);
        txtPankkitilinumeroksi[i] = teksti("txtPankkitilinumeroksi", i);
        txtPankkiTiliOn[i] = teksti("txtPankkiTiliOn", i);
        pg->addWidget(optTilinumeronTunnistus[i], i + 1, 0);
        pg->addWidget(txtPankkitilinumeroksi[i], i + 1, 1);
        pg->addWidget(new QLabel(QStringLiteral("joka on"), pankki), i + 1, 2);
        pg->addWidget(txtPankkiTiliOn[i], i + 1, 3);
    }
    optTilinumeroTunnistaen->setChecked(true);
    yla->addWidget(pankki);

    auto* tiliointi = new QGroupBox(QStringLiteral("Tiliöinti"), this);
    auto* tg = new QGridLayout(tiliointi);
    tg->addWidget(new QLabel(QStringLiteral("Kun selitteessä esiintyy teksti"), tiliointi), 0, 0);
    tg->addWidget(new QLabel(QStringLiteral("Anna tilinumeroksi"), tiliointi), 0, 1);
    for (int i = 0; i < 15; ++i) {
        txtSelite[i] = teksti("txtSelite", i);
        txtTili[i] = teksti("txtTili", i);
        tg->addWidget(txtSelite[i], i + 1, 0);
        tg->addWidget(txtTili[i], i + 1, 1);
    }
    yla->addWidget(tiliointi);

    auto* korvaus = new QGroupBox(QStringLiteral("Korvaa merkkijono  merkeillä"), this);
    auto* kg = new QGridLayout(korvaus);
    // The replacement pairs shown at first are those of a default settings object, so the defaults
    // are kept in one place. Saved settings are read over them at the end.
    const verkkotiliote::Asetukset oletus;
    for (int i = 0; i < 14; ++i) {
        txtKorvaaMerkkijono[i] = teksti("txtKorvaaMerkkijono", i, oletus.korvattavat[i]);
        txtKorvaaMerkkijonolla[i] = teksti("txtKorvaaMerkkijonolla", i, oletus.korvaavat[i]);
        kg->addWidget(txtKorvaaMerkkijono[i], i, 0);
        kg->addWidget(txtKorvaaMerkkijonolla[i], i, 1);
    }
    yla->addWidget(korvaus);
    l->addLayout(yla);

    auto* keski = new QHBoxLayout;
    // Builds one option group and writes the new buttons to the members whose addresses are in
    // napit. The buttons and the pairs of name and caption are matched by position, so both lists
    // need the same order and length; a missing pair would be read past the end. The first button
    // becomes the default.
    const auto ryhma = [&](QBoxLayout* kohde, const QString& otsikko, std::initializer_list<QRadioButton**> napit,
                           std::initializer_list<std::pair<const char*, QString>> tiedot) {
        auto* g = new QGroupBox(otsikko, this);
        auto* v = new QVBoxLayout(g);
        auto it = tiedot.begin();
        for (QRadioButton** n : napit) {
            *n = valinta(it->first, it->second, g);
            v->addWidget(*n);
            ++it;
        }
        (*napit.begin())[0]->setChecked(true);
        kohde->addWidget(g);
        // The layout is returned so that the caller can put more fields under the options, as the
        // invoice number group does.
        return v;
    };
    ryhma(keski, QStringLiteral("isot / pienet kirjaimet selitteeseen"), {&optErisnimi, &optPieniksi, &optIsoiksi, &optEiMuunneta},
          {{"optErisnimi", QStringLiteral("Isot Alkukirjaimet Selitteeseen")},
           {"optPieniksi", QStringLiteral("pieniksi kirjaimiksi")},
           {"optIsoiksi", QStringLiteral("ISOIKSI KIRJAIMIKSI")},
           {"optEiMuunneta", QStringLiteral("ei muunneta")}});
    ryhma(keski, QStringLiteral("Päivämääräksi"), {&optKirjPvm, &optArvoPvm},
          {{"optKirjPvm", QStringLiteral("Kirjauspäivä")}, {"optArvoPvm", QStringLiteral("arvopäivä")}});
    auto* lv = ryhma(keski, QStringLiteral("Laskun numeroksi sijoitetaan panotapahtumissa"),
                     {&optEilaskunnumeroa, &optKokoViitenumero, &optViitenumeronMerkista, &optViitenumeronLopusta,
                      &optViiteilmantarkistetta},
                     {{"optEilaskunnumeroa", QStringLiteral("Ei mitään")},
                      {"optKokoViitenumero", QStringLiteral("Koko viitenumero")},
                      {"optViitenumeronMerkista", QStringLiteral("Viitenumeron merkistä")},
                      {"optViitenumeronLopusta", QStringLiteral("Viitenumeron lopusta")},
                      {"optViiteilmantarkistetta", QStringLiteral("Viitenumero ilman tarkistetta")}});
    // These boxes refine two of the options above: the first two give the start and the length for
    // taking digits from a position, and the third the number of digits from the end.
    txtViitenumeronAlusta = teksti("txtViitenumeronAlusta");
    txtViitenumeronAlustaMerkkia = teksti("txtViitenumeronAlustaMerkkia");
    txtViitenumeronLopustaMerkkia = teksti("txtViitenumeronLopustaMerkkia");
    auto* m1 = new QHBoxLayout;
    m1->addWidget(new QLabel(QStringLiteral("alkaen"), this));
    m1->addWidget(txtViitenumeronAlusta);
    m1->addWidget(txtViitenumeronAlustaMerkkia);
    m1->addWidget(new QLabel(QStringLiteral("numeroa, pl tarkiste"), this));
    lv->addLayout(m1);
    auto* m2 = new QHBoxLayout;
    m2->addWidget(txtViitenumeronLopustaMerkkia);
    m2->addWidget(new QLabel(QStringLiteral("numeroa, poislukien tarkiste"), this));
    lv->addLayout(m2);
    auto* asetukset = new QGroupBox(QStringLiteral("Asetuksia"), this);
    auto* ag = new QGridLayout(asetukset);
    txtTositelaji = teksti("txtTositelaji");
    txtKustannuspaikka = teksti("txtKustannuspaikka");
    txtVuosi = teksti("txtVuosi");
    ag->addWidget(new QLabel(QStringLiteral("Tositelaji"), asetukset), 0, 0);
    ag->addWidget(txtTositelaji, 0, 1);
    ag->addWidget(new QLabel(QStringLiteral("Kustannuspaikka"), asetukset), 1, 0);
    ag->addWidget(txtKustannuspaikka, 1, 1);
    ag->addWidget(new QLabel(QStringLiteral("Tositteen vuosi"), asetukset), 2, 0);
    ag->addWidget(txtVuosi, 2, 1);
    // The settings and the CSV column one above the other: side by side the
    // groups of this row would be wider than the screen.
    auto* oikea = new QVBoxLayout;
    oikea->addWidget(asetukset);
    ryhma(oikea, QStringLiteral("OP CSV:n selite sarasta"), {&optOPcsv6, &optOPcsv5},
          {{"optOPcsv6", QStringLiteral("6")}, {"optOPcsv5", QStringLiteral("5")}});
    keski->addLayout(oikea);
    l->addLayout(keski);

    // The buttons in two rows, the three reading commands first, the box's
    // and the bank accounts' buttons and the exit below them.
    auto* napit = new QVBoxLayout;
    auto* napit1 = new QHBoxLayout;
    auto* napit2 = new QHBoxLayout;
    napit->addLayout(napit1);
    napit->addLayout(napit2);
    QHBoxLayout* rivi = napit1;
    // The lambda holds rivi by reference, so the button goes to the row that rivi points to at the
    // time of the call. Assigning napit2 to it below moves the later buttons to the second row.
    const auto nappi = [&](QPushButton*& b, const char* nimi, const QString& otsikko) {
        b = new QPushButton(otsikko, this);
        b->setObjectName(QString::fromLatin1(nimi));
        rivi->addWidget(b);
    };
    nappi(cmdLiitaOp, "cmdLiitaOp", QStringLiteral("Liitä OP"));
    nappi(cmdLiitaOpCSV, "cmdLiitaOpCSV", QStringLiteral("Liitä OP CSV"));
    nappi(cmdLiitaVerkkotiliote, "cmdLiitaVerkkotiliote", QStringLiteral("Liitä Aktia / Handelsbanken verkkotiliote"));
    napit1->addStretch();
    rivi = napit2;
    nappi(cmdLiitaLp, "cmdLiitaLp", QStringLiteral("Liitä leikepöytä allaolevaan laatikkoon "));
    nappi(cmdTyhA, "cmdTyhA", QStringLiteral("Tyhjennä allaoleva laatikko"));
    nappi(cmdMaaritaPankit, "cmdMaaritaPankit", QStringLiteral("Määritä pankkitilit"));
    // The stretch stands before the exit button and pushes it to the right edge, away from the
    // others.
    napit2->addStretch();
    nappi(Command1, "Command1", QStringLiteral("Poistu"));
    l->addLayout(napit);
    txtLp = new QPlainTextEdit(this);
    txtLp->setObjectName(QStringLiteral("txtLp"));
    txtLp->setLineWrapMode(QPlainTextEdit::NoWrap);
    l->addWidget(txtLp, 1);

    connect(cmdLiitaOp, &QPushButton::clicked, this, [this] { Liita(Asettelu::Op); });
    connect(cmdLiitaOpCSV, &QPushButton::clicked, this, [this] { Liita(Asettelu::OpCsv); });
    connect(cmdLiitaVerkkotiliote, &QPushButton::clicked, this, [this] { Liita(Asettelu::AktiaHandels); });
    connect(cmdLiitaLp, &QPushButton::clicked, this, [this] { txtLp->setPlainText(LeikepoytaTeksti()); });
    connect(cmdTyhA, &QPushButton::clicked, this, [this] { txtLp->clear(); });
    // The bank account window is started by its action name, so this code does not depend on it. A
    // false result gives the user a message instead of a button that does nothing.
    connect(cmdMaaritaPankit, &QPushButton::clicked, this, [] {
        if (!SuoritaToiminto(QStringLiteral("frmTitoPankit")))
            MsgBox(QStringLiteral("Pankkitilien määritys ei ole käytettävissä."), vbExclamation);
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Peru(); });

    // The option groups make the window taller than a laptop screen.
    VieritettavaSisalto(this);
    // The saved settings replace the defaults, so they are read after the controls are made and
    // before the year and the clipboard text, which are to win over saved values.
    if (!gTyoKansio.isEmpty()) se_LueFormi(AsetusPolku(), this);
    if (Kirjanpitoistunto* istunto = AvoinIstunto(); istunto && istunto->PvkAuki()) {
        // The row taken is the last in the journal's row order, which need not be the one with the
        // latest date.
        const QString pvm = istunto->db()
                                .Arvo(QStringLiteral("SELECT Paivamaara FROM %1 ORDER BY %2 DESC LIMIT 1")
                                          .arg(Lainaa(istunto->PvkTaulu()), Lainaa(kRivijarjestys)))
                                .toString();
        // The year is the third part of a date separated by points: "31.12.2023" gives "2023". A
        // value without a third part leaves the saved year in place.
        if (!pvm.section(QLatin1Char('.'), 2, 2).isEmpty()) txtVuosi->setText(pvm.section(QLatin1Char('.'), 2, 2));
    }
    txtLp->setPlainText(LeikepoytaTeksti());
}

void frmVerkkotiliote::hideEvent(QHideEvent* e)
{
    // Saving depends on hiding and not on acceptance, so settings changed before a cancel are kept
    // as well.
    if (!gTyoKansio.isEmpty()) se_TallennaFormi(AsetusPolku(), this);
    Lomake::hideEvent(e);
}

// Collects the controls into one settings object and changes nothing in the window. The method has
// the same name as the type, so inside the class the type has to be written with its namespace.
verkkotiliote::Asetukset frmVerkkotiliote::Asetukset() const
{
    verkkotiliote::Asetukset a;
    a.tunnistaen = optTilinumeroTunnistaen->isChecked();
    // A fixed account turns recognition off, and its number is taken from the box on the same row.
    // If none of the six is chosen, kiinteaTili keeps its default.
    for (int i = 0; i < 6; ++i)
        if (optTilinumeronTunnistus[i]->isChecked()) {
            a.tunnistaen = false;
            a.kiinteaTili = txtPankkitilinumeroksi[i]->text().trimmed();
            break;
        }
    // Without a search function each account gets the text "?pt?" instead of a number, and the
    // reading goes on.
    a.etsiPankkiTili = [](const QString& kone) { return Etsija() ? Etsija()(kone) : QStringLiteral("?pt?"); };
    // The texts to look for are passed as typed, so a space at either end counts in them. The
    // account numbers are trimmed.
    for (int i = 0; i < 15; ++i) {
        a.selitteet[i] = txtSelite[i]->text();
        a.tilit[i] = txtTili[i]->text().trimmed();
    }
    // Neither side is trimmed, because spaces can be what is replaced or what comes in their
    // place.
    for (int i = 0; i < 14; ++i) {
        a.korvattavat[i] = txtKorvaaMerkkijono[i]->text();
        a.korvaavat[i] = txtKorvaaMerkkijonolla[i]->text();
    }
    // The last value also covers the case that no button of the group is on, and it agrees with
    // the default set in the constructor. The invoice number below follows the same pattern.
    a.kirjaimet = optIsoiksi->isChecked()      ? Kirjaimet::Isoiksi
                  : optPieniksi->isChecked()   ? Kirjaimet::Pieniksi
                  : optEiMuunneta->isChecked() ? Kirjaimet::EiMuunneta
                                               : Kirjaimet::Erisnimi;
    a.arvopaiva = optArvoPvm->isChecked();
    a.laskunumero = optKokoViitenumero->isChecked()         ? Laskunumero::KokoViite
                    : optViitenumeronMerkista->isChecked()  ? Laskunumero::ViitteenMerkista
                    : optViitenumeronLopusta->isChecked()   ? Laskunumero::ViitteenLopusta
                    : optViiteilmantarkistetta->isChecked() ? Laskunumero::IlmanTarkistetta
                                                            : Laskunumero::EiMitaan;
    // An empty box or one that does not hold a whole number gives 0 here, with no message.
    a.viitteenAlusta = txtViitenumeronAlusta->text().toInt();
    a.viitteenAlustaMerkkia = txtViitenumeronAlustaMerkkia->text().toInt();
    a.viitteenLopustaMerkkia = txtViitenumeronLopustaMerkkia->text().toInt();
    a.tositelaji = txtTositelaji->text();
    a.kustannuspaikka = txtKustannuspaikka->text();
    a.vuosi = txtVuosi->text().trimmed();
    // Asking for the absence of 5 makes column 6 the choice when neither button is on.
    a.opCsvSarake6 = !optOPcsv5->isChecked();
    return a;
}

void frmVerkkotiliote::Liita(Asettelu asettelu)
{
    Kirjanpitoistunto* istunto = AvoinIstunto();
    if (!istunto || !istunto->PvkAuki()) return;
    // The clipboard is read again here and replaces the content of the box, so the statement
    // handed on is what was copied last. The added line break ends the last line as the others;
    // with an empty clipboard it is the whole text.
    const QString teksti = LeikepoytaTeksti() + QStringLiteral("\r\n");
    txtLp->setPlainText(teksti);
    // The colour marks the box while the statement is being read. Every way out after this line
    // has to clear it, the cancelled question included.
    txtLp->setStyleSheet(QStringLiteral("background: #ffffc0;"));
    verkkotiliote::Asetukset a = Asetukset();
    bool kirjattu = false;
    try {
        // An OP CSV statement needs its account from the user when recognition is chosen; with a
        // fixed account the question is skipped. The answer goes to this run's settings only and
        // is not saved. An empty answer accepted with OK is not a cancel, and the reading goes on
        // with an empty number.
        if (asettelu == Asettelu::OpCsv && a.tunnistaen) {
            bool peruttu = false;
            const QString tili = InputBox(QStringLiteral("Anna pankkitilin kirjanpidon tilinumero"),
                                          QStringLiteral("Anna KP-tili"), QString(), &peruttu);
            if (peruttu) {
                txtLp->setStyleSheet(QString());
                return;
            }
            a.opCsvTili = tili.trimmed();
        }
        kirjattu = LiitaVerkkotiliote(*istunto, asettelu, teksti, a);
    } catch (...) {
        const std::exception_ptr e = std::current_exception();
        // The error number tells which of the three buttons was used. When se_KirjaaPoikkeus
        // returns false, the message is shown here.
        if (!se_KirjaaPoikkeus(e, asettelu == Asettelu::Op ? 6113 : asettelu == Asettelu::OpCsv ? 6114 : 6115,
                               QStringLiteral("frmVerkkotiliote"), QStringLiteral("cmdLiita")))
            MsgBox(VirheKiinniOtetusta(e).viesti + QStringLiteral("\nPäiväkirjaan ei kirjoitettu mitään."), vbExclamation);
    }
    txtLp->setStyleSheet(QString());
    // After an exception or a false result kirjattu is still false, so the window stays open and
    // the user can change the settings and read again.
    if (kirjattu) Hyvaksy();
}

void NaytaVerkkotiliote()
{
    Kirjanpitoistunto* istunto = AvoinIstunto();
    // The check comes before the window is made, so that it does not open with no journal to
    // receive the entries.
    if (!istunto || !istunto->PvkAuki()) return;
    auto* f = new frmVerkkotiliote;
    f->Show(vbModal);
    // The form has no parent and is not set to delete itself on closing, so it is released here
    // once the modal Show has returned.
    f->deleteLater();
}
