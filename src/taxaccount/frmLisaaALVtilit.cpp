/*
 * Adds accounts for new VAT rates to the chart of accounts of a period database.
 * ValmisteleALVtilienLisays first collects the rates in use and warns about existing 25,5%
 * accounts, then opens the main window with one grid row per rate. OK checks the input, takes a
 * backup if ticked, and hands the rows to one of three routines according to the chosen method.
 * The method that looks for free numbers calls back to frmLisaaALVtilitKysy, where the proposed
 * accounts can be edited before they are added. The main window closes only after a run that
 * reports success.
 */
#include "taxaccount/frmLisaaALVtilit.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/lomakeapu.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/ulkoisetohjelmat.h"
#include "company/yritysovi.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/rivittyvanappi.h"
#include "platform/forms/vieritys.h"
#include "platform/forms/tasalevea.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "taxaccount/alvtililista.h"
#include "taxaccount/alvtilisaannot.h"
#include "taxaccount/alvtilit5.h"
#include "taxaccount/alvtilivarmuus.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Makes a control with an object name and, where the type has setText, a text. The requires test
// is settled at compile time, so types without setText can be made with the same helper. An empty
// text is not set at all.
template <class T>
T* tee(QWidget* isa, const char* nimi, const QString& teksti = QString())
{
    auto* w = new T(isa);
    w->setObjectName(QString::fromLatin1(nimi));
    if constexpr (requires { w->setText(teksti); })
        if (!teksti.isEmpty()) w->setText(teksti);
    return w;
}

// Shared by the constructor and SalliOkPainike, so the button gets exactly its first caption back
// after a run.
const QString kOk = QStringLiteral("&Lisää alv-tilit tilikarttaan!");

}  // namespace

// Returns true only when the window should be opened. The rows are cleared first but can already
// be filled when the user answers No, so a caller must go by the return value and not by the
// contents of rivit.
bool ValmisteleALVtilienLisaysRivit(const QString& qop, std::vector<AlvKantaRivi>& rivit)
{
    rivit.clear();
    if (!SaakoAvataYrityksenTiedoston(qop)) return false;
    auto db = Tietokanta::Avaa(qop, true);
    QStringList koodit;
    std::vector<KarttaTili> tilit255;
    for (const auto& r : db->Rivit(QStringLiteral("SELECT Tilinumero, ALVtunnus, Tilinnimi FROM Tilikartta"))) {
        koodit << r[1].toString();
        // The code is tested by its ending: AMB255 is collected, AMB24 is not. Trimming lets a
        // code with trailing spaces match too.
        if (r[1].toString().trimmed().endsWith(QStringLiteral("255")))
            tilit255.push_back({r[0].toString(), r[1].toString(), r[2].toString()});
    }
    // The database is let go before the message boxes, so it is not held open while the user
    // thinks.
    db.reset();
    // Without any existing rate there is nothing to derive new accounts from, so the preparation
    // ends here with a message.
    const QStringList kannat = AlvKoodienKannat(koodit);
    if (kannat.isEmpty()) {
        MsgBox(QStringLiteral("Tilikaudessa '") + qop + QStringLiteral("' ei ollut ennestään ALV-kantoja.\nEi lisätty uusia ALV-kantoja.\nPoistutaan lisäystilasta"),
               vbOKOnly, QStringLiteral("Olit tietokannassa ") + qop);
        return false;
    }
    // Only rate 24 gets a suggestion. Rates 24 and 14 give the rows 24 -> 25,5 and 14 -> empty,
    // and the user can fill in or change the right-hand side in the grid.
    for (const QString& k : kannat) rivit.push_back({k, k == QStringLiteral("24") ? QStringLiteral("25,5") : QString()});
    // A second run makes every account twice: Return answers No to both warnings.
    if (kannat.contains(QStringLiteral("255")) &&
        MsgBox(QStringLiteral("ALV-kannoissa oli jo koodi 255. Tilikarttaan on jo ehkä lisätty ALV 25,5% tilit. Jatketaanko silti"),
               vbYesNo | vbDefaultButton2, QStringLiteral("ALV 25,5% kannat on ehkä jo lisätty?")) != vbYes)
        return false;
    // This test goes by the accounts themselves, the one above by the list of rates, so the user
    // may have to answer both.
    if (!tilit255.empty()) {
        // The text has a title, an empty line, the column names and then one tab-separated line
        // for each account found. It is opened before the question, so the user can look at the
        // accounts before answering.
        QStringList l{QStringLiteral("Tilikartan ") + qop + QStringLiteral(" ALV 25,5% tilit"), QString(),
                      QStringLiteral("Tilinumero\tALVtunnus\tTilinnimi")};
        for (const KarttaTili& t : tilit255) l << t.numero + QLatin1Char('\t') + t.alvtunnus + QLatin1Char('\t') + t.nimi;
        se_NaytaTekstiTyotiedostona(QFileInfo(qop).absolutePath(), QStringLiteral("~alv255tilit.txt"),
                                    l.join(QStringLiteral("\r\n")));
        if (MsgBox(QStringLiteral("Tilikartassa on jo ALV 25,5% tilejä (ALV255 koodeja)\nÄLÄ LISÄÄ TOISTAMISEEN, KOSKA TULEE TUPLAT\nJatketaanko silti?"),
                   vbYesNo | vbDefaultButton2, QStringLiteral("TILIKARTASSA ON JO ALV 25,5% TILEJÄ")) != vbYes)
            return false;
    }
    return true;
}

// Builds the controls first and the layout after them, then connects the signals. The database
// path is set last, because that starts txtQop_Change, which uses the controls and fills in the
// path of the statement frame.
frmLisaaALVtilit::frmLisaaALVtilit(const QString& qop, const std::vector<AlvKantaRivi>& rivit, QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmLisaaALVtilit"));
    setWindowTitle(QStringLiteral("Lisää uudet ALV-tilit"));
    se_DebugOtsikko(this);
    txtQop = tee<QLineEdit>(this, "txtQop");
    txtWtr = tee<QLineEdit>(this, "txtWtr");
    txtNumero = tee<QLineEdit>(this, "txtNumero", QStringLiteral("1"));
    grd = new QTableWidget(static_cast<int>(rivit.size()), 2, this);
    grd->setObjectName(QStringLiteral("grd"));
    grd->setHorizontalHeaderLabels({QStringLiteral("Nykyinen ALV"), QStringLiteral("Luotava uusi ALV")});
    // Each column as wide as its heading, the grid as high as its rows.
    grd->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grd->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    for (int i = 0; i < static_cast<int>(rivit.size()); ++i) {
        auto* lukittu = new QTableWidgetItem(rivit[i].nykyinen);
        // The current rate is locked because Rivit reads it back from this cell; it must stay a
        // rate found in the chart. Only the new rate beside it can be edited.
        lukittu->setFlags(lukittu->flags() & ~Qt::ItemIsEditable);
        grd->setItem(i, 0, lukittu);
        grd->setItem(i, 1, new QTableWidgetItem(rivit[i].luotava));
    }
    optTapa1uusi = tee<RivittyvaValinta>(this, "optTapa1uusi",
        QStringLiteral("Tapa 1 (uusi koodi): Käytetään jatkossakin vanhaa tilinumeroa vaihtamalla sille uusi alv-kanta. Vanha tilinumero saa uuden alv-kannan 25,5%, uusi tilinumero saa vanhan 24% alv-kannan"));
    opt5Vanha = tee<RivittyvaValinta>(this, "opt5Vanha",
        QStringLiteral("Tapa 1: Käytetään jatkossakin vanhaa tilinumeroa vaihtamalla sille uusi alv-kanta (suositus; käytä ylempänä olevaa tapa 1 valintaa, koska sen koodi on tehty tuotantoaineistoista saatujen palautteiden perusteella)"));
    opt5uusi = tee<RivittyvaValinta>(this, "opt5uusi",
        QStringLiteral("Tapa 2: Uusi pidempi tilinumero saa uuden alv-kannan, vanhan tilinumeron alv säilyy entisenä"));
    optLuotettavasti = tee<RivittyvaValinta>(this, "optLuotettavasti",
        QStringLiteral("Tapa 3: Satunnainen tilinumero: etsitään seuraava vapaa tilinumero ja annetaan sille uusi alv-kanta, \nvanhassa tilinumerossa säilyy vanha alv-kanta"));
    optTapa1uusi->setChecked(true);
    chkTestiTapa1uusi = tee<QCheckBox>(this, "chkTestiTapa1uusi", QStringLiteral("Testaa, älä lisää vielä: Näytä muistiossa miten lisättäisiin ALV 25,5%"));
    chkNaytaMuistiossaTulos = tee<QCheckBox>(this, "chkNaytaMuistiossaTulos", QStringLiteral("Näytä muistiossa, miten tilit muutettiin"));
    chkPoistaTilinnimestaALVkanta = tee<QCheckBox>(this, "chkPoistaTilinnimestaALVkanta",
        QStringLiteral("Poista ALV 25,5% tilin nimestä ALV-kanta, esim Myyynti ALV 24% -> Myynti ALV (ilman ruksia:. Myynti ALV 24% -> Myynti ALV 25,5%)"));
    chkTeevarmuuskopio = tee<QCheckBox>(this, "chkTeevarmuuskopio", QStringLiteral("Tee automaattinen varmuuskopio juuri ennen tilien lisäämistä vanhat-alvit kansioon"));
    // The backup is on unless the user unticks it; cmdOK_Click then takes it before any method is
    // run.
    chkTeevarmuuskopio->setChecked(true);
    lblWtrTieto = tee<QLabel>(this, "lblWtrTieto");
    // Stays hidden until txtQop_Change finds that the statement frame is missing.
    lblWtrTieto->hide();
    lblInfo = tee<QLabel>(this, "lblInfo");
    cmdOK = tee<QPushButton>(this, "cmdOK", kOk);
    cmdPeruuta = tee<QPushButton>(this, "cmdPeruuta", QStringLiteral("&Peruuta"));
    cmdPoistuLisaamatta = tee<QPushButton>(this, "cmdPoistuLisaamatta", QStringLiteral("Poistu lisäämättä"));
    cmdVarmuuskopioiVanhatAlvitKansioon = tee<QPushButton>(this, "cmdVarmuuskopioiVanhatAlvitKansioon",
        QStringLiteral("Varmuuskopioi tilikausitietokanta (qop) vanhat-alvit kansioon"));
    cmdVarmuuskopioiTilikausitietokanta = tee<QPushButton>(this, "cmdVarmuuskopioiTilikausitietokanta",
        QStringLiteral("Varmuuskopioi tilikausitietokanta resurssienhallinnalla"));
    cmdVarmuuskopioiYritys = tee<QPushButton>(this, "cmdVarmuuskopioiYritys",
        QStringLiteral("Varmuuskopioi yrityksen kansio resurssienhallinnalla"));
    cmdEnd = tee<QPushButton>(this, "cmdEnd", QStringLiteral("End"));
    // The button that quits the program is shown only when gKehittajaTila is not zero.
    cmdEnd->setVisible(gKehittajaTila != 0);

    auto* a = new QVBoxLayout(this);
    a->addWidget(new QLabel(QStringLiteral("Tällä toiminnolla voit lisätä tilikarttaan uusien alv-kantojen vaatimat tilit"), this));
    a->addWidget(new QLabel(QStringLiteral("Tilikausitietokanta, johon lisätään"), this));
    a->addWidget(txtQop);
    a->addWidget(new QLabel(QStringLiteral("Tilinpäätösrunko, josta sallitut tilivälit otetaan"), this));
    a->addWidget(txtWtr);
    a->addWidget(lblWtrTieto);
    a->addWidget(grd);
    auto* suositus = tee<QLabel>(this, "lblSuositus",
        QStringLiteral("Suosittelemme lisäystavaksi Tapa 1 (uusi koodi): vanha tuttu tilinumero saa uuden alv-kannan, joten "
                       "kirjaukset jatkuvat totutuille tileille, ja vanhan alv-kannan kirjauksia varten perustetaan "
                       "numeroa pidempi tili. Kokeile ensin testinä (\"Testaa, älä lisää vielä\") ja katso muistiosta, "
                       "miten tilit lisättäisiin."));
    suositus->setWordWrap(true);
    a->addWidget(suositus);
    // The options one below the other, each with its worked examples under
    // it, in a fixed-width font so the columns line up. The long captions
    // wrap within the window's width, and so does the tail of a long example.
    auto* tapa = new QGroupBox(QStringLiteral("Lisäystapa"), this);
    auto* ta = new QGridLayout(tapa);
    const QFont tasalevea = TasaleveaFontti();
    const auto esimerkki = [&](const char* nimi, const QString& teksti) {
        auto* l = tee<QLabel>(tapa, nimi, teksti);
        l->setFont(tasalevea);
        l->setWordWrap(true);
        return l;
    };
    // The examples start where the options' captions do.
    ta->setColumnMinimumWidth(0, style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, optTapa1uusi) +
                                     style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, optTapa1uusi) -
                                     ta->horizontalSpacing());
    // The options span both columns, while the examples sit in column 1 alone, which takes all the
    // spare width. That is what indents the examples and leaves them room to wrap.
    ta->setColumnStretch(1, 1);
    ta->addWidget(optTapa1uusi, 0, 0, 1, 2);
    ta->addWidget(opt5Vanha, 1, 0, 1, 2);
    ta->addWidget(esimerkki("lblEsimerkkiTapa1",
                            QStringLiteral("3000    AMB255   Myynti Alv 25,5% bruttokirjaus  <<== vanha tuttu tilinumero saa uuden alv-tunnuksen")),
                  2, 1);
    ta->addWidget(esimerkki("lblEsimerkkiTapa1b",
                            QStringLiteral("30001  AMB24     Myynti Alv 24% bruttokirjaus     <<== vanhaa alv-kantaa varten numeroa pidempi tilinumero")),
                  3, 1);
    ta->addWidget(opt5uusi, 4, 0, 1, 2);
    ta->addWidget(esimerkki("lblEsimerkkiTapa2",
                            QStringLiteral("30001  AMB255  Myynti Alv 25,5% bruttokirjaus  <<== numeroa pidempi tilinumero uuden alv-kannan tapahtumille")),
                  5, 1);
    ta->addWidget(optLuotettavasti, 6, 0, 1, 2);
    ta->addWidget(esimerkki("lblEsimerkkiTapa3",
                            QStringLiteral("3001  AMB14    Myynti Alv 10% bruttokirjaus     <<== tämä tilinumero ollut käytössä, hypätään tämän yli, kunnes löytyy käyttämätön tilinumero")),
                  7, 1);
    ta->addWidget(esimerkki("lblEsimerkkiTapa3b",
                            QStringLiteral("3002  AMB255  Myynti Alv 25,5% bruttokirjaus  <<==  hypättiin tilin 3001 yli, koska se oli jo käytössä")),
                  8, 1);
    a->addWidget(tapa);
    auto* nro = new QHBoxLayout;
    nro->addWidget(txtNumero);
    nro->addWidget(new QLabel(QStringLiteral("(1-9)"), this));
    a->addLayout(nro);
    for (QWidget* w : {static_cast<QWidget*>(chkTestiTapa1uusi), static_cast<QWidget*>(chkNaytaMuistiossaTulos),
                       static_cast<QWidget*>(chkPoistaTilinnimestaALVkanta), static_cast<QWidget*>(chkTeevarmuuskopio),
                       static_cast<QWidget*>(cmdVarmuuskopioiVanhatAlvitKansioon)})
        a->addWidget(w);
    auto* kasin = new QHBoxLayout;
    kasin->addWidget(cmdVarmuuskopioiTilikausitietokanta);
    kasin->addWidget(cmdVarmuuskopioiYritys);
    kasin->addStretch();
    a->addLayout(kasin);
    a->addWidget(lblInfo);
    auto* alas = new QHBoxLayout;
    alas->addWidget(cmdEnd);
    alas->addStretch();
    alas->addWidget(cmdOK);
    alas->addWidget(cmdPoistuLisaamatta);
    alas->addWidget(cmdPeruuta);
    a->addLayout(alas);
    // The long captions of the methods make the window wider than a laptop screen.
    VieritettavaSisalto(this);

    connect(cmdOK, &QPushButton::clicked, this, &frmLisaaALVtilit::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
    connect(cmdPoistuLisaamatta, &QPushButton::clicked, this, &Lomake::Peru);
    connect(cmdEnd, &QPushButton::clicked, this, [] { SuoritaToiminto(QStringLiteral("Lopeta")); });
    connect(cmdVarmuuskopioiVanhatAlvitKansioon, &QPushButton::clicked, this,
            [this] { VarmuuskopioiVanhatAlvitKansioon(txtQop->text(), txtWtr->text(), 2); });
    // A copy by hand: the file manager on the period database's folder, or on
    // the folder that holds the company folder.
    connect(cmdVarmuuskopioiTilikausitietokanta, &QPushButton::clicked, this,
            [this] { se_AvaaResurssienhallintaan(QFileInfo(txtQop->text()).absolutePath()); });
    // Goes up two levels: for /data/firma/2024.qop the inner call gives /data/firma and the outer
    // one /data, where the company folder can be copied as a whole.
    connect(cmdVarmuuskopioiYritys, &QPushButton::clicked, this,
            [this] { se_AvaaResurssienhallintaan(QFileInfo(QFileInfo(txtQop->text()).absolutePath()).absolutePath()); });
    // Must be connected before the setText below, or the first path would not bring in the
    // statement frame and method 3 would not be checked against it.
    connect(txtQop, &QLineEdit::textChanged, this, &frmLisaaALVtilit::txtQop_Change);
    txtQop->setText(qop);
}

// Reads the grid back as pairs of rates. The first column is used without a null test, as the
// constructor puts an item in each of its cells; a missing item in the second column counts as an
// empty new rate.
std::vector<AlvKantaRivi> frmLisaaALVtilit::Rivit() const
{
    std::vector<AlvKantaRivi> l;
    for (int i = 0; i < grd->rowCount(); ++i)
        l.push_back({grd->item(i, 0)->text(), grd->item(i, 1) ? grd->item(i, 1)->text() : QString()});
    return l;
}

// Runs on each change of the path, also while it is being typed. An unfinished path is no file, so
// the method returns without a message and leaves the frame path and method 3 as they were.
void frmLisaaALVtilit::txtQop_Change()
{
    const QString qop = txtQop->text();
    if (!QFileInfo(qop).isFile() || !YrityksenTiedostonEste(qop).isEmpty()) return;
    Suojaa(9605, objectName(), QStringLiteral("txtQop_Change"), [&] {
        auto db = Tietokanta::Avaa(qop, true);
        // A database without this table names no statement frame, so the fields keep their former
        // values.
        if (!db->OnkoTaulu(QStringLiteral("OmatTiedot"))) return;
        const QVariant runko = db->Arvo(QStringLiteral("SELECT Tilirunko FROM OmatTiedot LIMIT 1"));
        txtWtr->setText(runko.toString());
        // Method 3 depends on the frame file, so it is enabled only if the stored path is not
        // empty and leads to an existing file. Otherwise the label tells which path was looked
        // for; the other methods stay available.
        const bool on = !runko.toString().isEmpty() && QFileInfo(runko.toString()).isFile();
        optLuotettavasti->setEnabled(on);
        lblWtrTieto->setVisible(!on);
        if (!on) lblWtrTieto->setText(QStringLiteral("Tilinpäätösrunkoa ") + runko.toString() + QStringLiteral(" ei löytynyt, Tapa 3 ei käytettävissä"));
    });
}

// Undoes the disabling and the waiting caption that cmdOK_Click sets at its start.
void frmLisaaALVtilit::SalliOkPainike()
{
    cmdOK->setText(kOk);
    cmdOK->setEnabled(true);
}

// Handles one run from checks to closing. A return inside the guarded block leaves only that
// block, so the lines after it still name the backup and restore the button, whether the run was
// stopped by a check, refused by the user or completed.
void frmLisaaALVtilit::cmdOK_Click()
{
    cmdOK->setEnabled(false);
    cmdOK->setText(QStringLiteral("Odota ..."));
    // Stays false on each early return, so the window remains open and the user can correct the
    // input and try again.
    bool valmis = false;
    // Declared outside the guarded block because the message about the backup is shown after it.
    QString vanhatAlvit;
    Suojaa(9605, objectName(), QStringLiteral("cmdOK_Click"), [&] {
        Tiimalasi t;
        const QString numero = txtNumero->text().trimmed();
        // Method 3 searches for free numbers and does not use the digit, so the digit is checked
        // only for the others.
        if (!optLuotettavasti->isChecked()) {
            const double n = fe_yleisval(numero);
            // The length test is needed beside the range: 01 has the value 1 but would add two
            // characters to the account number. 0 and 10 fail on the range.
            if (n < 1 || n > 9 || numero.size() != 1) {
                MsgBox(QStringLiteral("Anna tilinumeron perään lisättävä numero väliltä 1-9"), vbCritical,
                       QStringLiteral("LISÄTTÄVÄ NUMERO PUUTTUU!"));
                txtNumero->setFocus();
                return;
            }
        }
        // Yes ticks the newer option, and the first branch below then takes the run. After No the
        // older option stays ticked and the run goes to the last branch, with vanha true.
        if (opt5Vanha->isChecked() &&
            MsgBox(QStringLiteral("Käytetäänkö uusinta Tapa 1 mukaista koodia?\n(vastaa 'Kyllä', jos et ole jo kokeillut sitä)"),
                   vbYesNo, QStringLiteral("KÄYTETÄÄNKÖ UUSINTA Tapa 1 KOODIA")) == vbYes)
            optTapa1uusi->setChecked(true);
        const QString qop = txtQop->text();
        // Both fields can be edited by hand, so both paths are checked again here, although the
        // database was already checked before the window opened.
        if (!SaakoAvataYrityksenTiedoston(qop) || !SaakoAvataYrityksenTiedoston(txtWtr->text())) return;
        // If the wanted backup fails, the run ends before any account is touched. On success the
        // folder is returned in vanhatAlvit for the message at the end.
        if (chkTeevarmuuskopio->isChecked() && !VarmuuskopioiVanhatAlvitKansioon(qop, txtWtr->text(), 0, &vanhatAlvit))
            return;
        const auto rivit = Rivit();
        // The run keeps the event loop busy, so the label would not be repainted without
        // processing events here. User input is held back meanwhile, so a click cannot start
        // something else in the middle of the run.
        auto info = [this](const QString& s) {
            lblInfo->setText(s);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        // Tested first, so a switch made by the question above takes effect. The test tick is
        // passed along with the digit, and the routine itself handles the trial run.
        if (optTapa1uusi->isChecked()) {
            valmis = LisaaALV255tilit(qop, rivit, {numero, chkTestiTapa1uusi->isChecked(), chkNaytaMuistiossaTulos->isChecked(),
                                                   chkPoistaTilinnimestaALVkanta->isChecked()});
        } else if (optLuotettavasti->isChecked()) {
            // The routine gets a callback that shows its proposed accounts in a modal window and
            // puts the edited list in their place. Returning false, when gPeruttu is set after the
            // window closes, tells it that the user cancelled. A result of zero or more counts as
            // done, a negative one does not.
            valmis = LisaaQopALVtilit(qop, txtWtr->text(), rivit,
                                      [this](std::vector<VapaaAlvTili>& lista, const QString& otsikko) {
                                          frmLisaaALVtilitKysy kysy(otsikko, lista,
                                                                            QStringLiteral("Lisättävät tilit tietokantaan ") + txtQop->text(),
                                                                            this);
                                          kysy.Show(vbModal);
                                          lista = kysy.Lista();
                                          return gPeruttu == 0;
                                      },
                                      info) >= 0;
        } else {
            // Left for the two methods that only lengthen the number. The inner block closes the
            // database as soon as the chart has been read, before the report, the questions and
            // the routine that opens it again by path.
            std::vector<KarttaTili> tilit;
            {
                auto db = Tietokanta::Avaa(qop, true);
                for (const auto& r : db->Rivit(QStringLiteral("SELECT Tilinumero, ALVtunnus, Tilinnimi FROM Tilikartta")))
                    tilit.push_back({r[0].toString(), r[1].toString(), r[2].toString()});
            }
            // An empty report lets the run go on. Otherwise the report is shown and the run stops
            // before anything is added, so the user can choose another digit.
            const QString raportti = PidempienNumeroidenEsitarkistus(tilit, numero);
            if (!raportti.isEmpty()) {
                se_NaytaTekstiTyotiedostona(QFileInfo(qop).absolutePath(), QStringLiteral("~eivoilisata.txt"), raportti);
                MsgBox(QStringLiteral("Ei voitu muodostaa uusia tilejä, koska muodostettava uusi tilinumero on jo käytössä tai "
                                      "tilinumeroissa on 6-numeroisia tilinumeroita.\nMuuta tarvittaessa tilinumeroon lisättävää numeroa ") +
                           numero + QStringLiteral("\nks. Muistiooon auennut raportti"),
                       vbOKOnly, QStringLiteral("KESKEYTETTY"));
                return;
            }
            // Decides which account gets the new rate. With digit 1 and account 3000 AMB24, true
            // means that 3000 becomes AMB255 and 30001 gets AMB24; false leaves 3000 as it is and
            // gives AMB255 to 30001.
            const bool vanha = opt5Vanha->isChecked();
            const QString kysymys =
                vanha ? QStringLiteral("Muutetaan vanhan tilinumeron alv-tunnus uudeksi ja perustetaan uusi tili, joka saa vanhan "
                                       "ALV-tunnuksen ja tilinumeroksi vanhan tilinumeron lisäämällä tilinumeron perään ") +
                            numero + QStringLiteral("\njatketaanko ?")
                      : QStringLiteral("Lisätään uudet ALV tilit vanhojen perusteella lisäämällä tilinnumeron perään ") + numero +
                            QStringLiteral("\n\n\nJatketaanko?");
            const QString otsikko = vanha ? QStringLiteral("MUUTETAAN VANHAT ALV TILIT UUEDLLE NUMEROLLE")
                                          : QStringLiteral("LISÄTÄÄN UUDET ALV TILIT UUDELLE NUMEROLLE");
            if (MsgBox(kysymys, vbYesNo, otsikko) != vbYes) return;
            valmis = LisaaQopALVtilit5(qop, rivit, {numero, vanha, info}) >= 0;
        }
    });
    // The copy taken before the run is named however the run ended.
    if (!vanhatAlvit.isEmpty())
        MsgBox(QStringLiteral("Tilikausitietokanta ja tilinpäätösrunko kopioitiin ennen lisäystä kansioon:\n") + vanhatAlvit,
               vbInformation, QStringLiteral("Varmuuskopio"));
    // The button is restored before the window may close, so after a failed or cancelled run it is
    // ready for another try.
    SalliOkPainike();
    if (valmis) Hyvaksy();
}

// Shows the proposed accounts for editing. A copy of the list is kept in lista_, because the grid
// shows only three fields of an account and Lista needs the original for the rest.
frmLisaaALVtilitKysy::frmLisaaALVtilitKysy(const QString& otsikko, const std::vector<VapaaAlvTili>& lista,
                                           const QString& paperille, QWidget* parent)
    : Lomake(parent), lista_(lista)
{
    setObjectName(QStringLiteral("frmLisaaALVtilitKysy"));
    setWindowTitle(otsikko);
    grd = new QTableWidget(static_cast<int>(lista.size()), 3, this);
    grd->setObjectName(QStringLiteral("grd"));
    grd->setHorizontalHeaderLabels({QStringLiteral("Tilinumero"), QStringLiteral("ALVtunnus"), QStringLiteral("Tilinnimi")});
    grd->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < static_cast<int>(lista.size()); ++i) {
        auto* numero = new QTableWidgetItem(lista[i].numero);
        numero->setData(Qt::UserRole, i);  // the account the row was made from
        grd->setItem(i, 0, numero);
        grd->setItem(i, 1, new QTableWidgetItem(lista[i].alvtunnus));
        grd->setItem(i, 2, new QTableWidgetItem(lista[i].nimi));
    }
    // The last row adds an account.
    grd->insertRow(grd->rowCount());
    // Connected after the accounts have been put in, so filling the last of them does not itself
    // add a row. With two accounts the empty row is number 2, and typing into it creates row 3.
    connect(grd, &QTableWidget::cellChanged, this, [this](int rivi, int) {
        if (rivi == grd->rowCount() - 1) grd->insertRow(grd->rowCount());
    });
    // A click on any cell marks its whole row, which selectedRows requires, so Delete works
    // without using the row header.
    grd->setSelectionBehavior(QAbstractItemView::SelectRows);
    cmdOK = tee<QPushButton>(this, "cmdOK", QStringLiteral("Lisätään!!!"));
    cmdPeruuta = tee<QPushButton>(this, "cmdPeruuta", QStringLiteral("Peruuta"));
    cmdPaperille = tee<QPushButton>(this, "cmdPaperille", QStringLiteral("Paperille"));
    cmdClipille = tee<QPushButton>(this, "cmdClipille", QStringLiteral("Leikepöydälle"));
    auto* a = new QVBoxLayout(this);
    a->addWidget(new QLabel(QStringLiteral("Vinkki: Voit vaikuttaa lisättäviin tileihin muokkaamalla viereisessä taulukossa olevia tietoja."), this));
    a->addWidget(grd);
    auto* alas = new QHBoxLayout;
    alas->addWidget(cmdPaperille);
    alas->addWidget(cmdClipille);
    alas->addStretch();
    alas->addWidget(cmdOK);
    alas->addWidget(cmdPeruuta);
    a->addLayout(alas);
    connect(cmdOK, &QPushButton::clicked, this, [this] { Suojaa(9607, objectName(), QStringLiteral("cmdOK_Click"), [&] { Hyvaksy(); }); });
    connect(cmdPeruuta, &QPushButton::clicked, this,
            [this] { Suojaa(9608, objectName(), QStringLiteral("cmdPeruuta_Click"), [&] { Peru(); }); });
    // The rows still in the window as chart accounts, for paper and clipboard.
    auto tilit = [this] {
        std::vector<KarttaTili> l;
        for (const VapaaAlvTili& t : Lista()) l.push_back({t.numero, t.alvtunnus, t.nimi});
        return l;
    };
    // The accounts are gathered at the click, not when the window is made, so edited, added and
    // removed rows show in the printout.
    connect(cmdPaperille, &QPushButton::clicked, this, [paperille, tilit] { TulostaAlvTililista(paperille, tilit()); });
    connect(cmdClipille, &QPushButton::clicked, this, [tilit] { KopioiAlvTililista(tilit()); });
}

// Builds the result from what the grid holds now. The main window calls it after the modal window
// has closed, so the grid must still exist then.
std::vector<VapaaAlvTili> frmLisaaALVtilitKysy::Lista() const
{
    std::vector<VapaaAlvTili> l;
    for (int i = 0; i < grd->rowCount(); ++i) {
        auto solu = [&](int s) { return grd->item(i, s) ? grd->item(i, s)->text() : QString(); };
        if (solu(0).isEmpty() && solu(1).isEmpty() && solu(2).isEmpty()) continue;  // the adding row
        // The index stored in the number cell moves with the row. If the first of three accounts
        // is deleted, the row now at 0 still holds index 1 and gets its hidden fields from
        // lista_[1]. A row typed in by the user has no index and starts from an empty account.
        const QVariant lahde = grd->item(i, 0) ? grd->item(i, 0)->data(Qt::UserRole) : QVariant();
        VapaaAlvTili t = lahde.isValid() ? lista_[lahde.toInt()] : VapaaAlvTili{};
        t.numero = solu(0);
        t.alvtunnus = solu(1);
        t.nimi = solu(2);
        l.push_back(t);
    }
    return l;
}

// Delete is used up here even when no row is marked; other keys go on to Lomake. The last row is
// never removed, as it is the one that adds accounts.
void frmLisaaALVtilitKysy::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Delete) {
        const auto valitut = grd->selectionModel()->selectedRows();
        for (int i = static_cast<int>(valitut.size()) - 1; i >= 0; --i)
            if (valitut[i].row() < grd->rowCount() - 1) grd->removeRow(valitut[i].row());
        return;
    }
    Lomake::keyPressEvent(e);
}

// Entry point of the whole operation. The window is built only if the preparation allows it, and
// it is modal, so the call returns after the accounts have been added or the user has left.
void ValmisteleALVtilienLisays(const QString& qop)
{
    std::vector<AlvKantaRivi> rivit;
    if (!ValmisteleALVtilienLisaysRivit(qop, rivit)) return;
    frmLisaaALVtilit w(qop, rivit);
    w.Show(vbModal);
}
