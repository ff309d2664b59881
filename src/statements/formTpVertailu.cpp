/*
 * Builds the dialog for printing an income statement and balance sheet with up to five period
 * columns and three comparison columns, and runs the listing when OK is pressed. The constructor
 * creates the controls, connects them and then restores the saved settings, in that order. A
 * change in a row's company list refills its periods, a period refills its journals, and the
 * journals propose the headings. OK checks the input, saves the settings, picks a destination and
 * a frame, and hands the fields over as one Maaritys() snapshot to TpVertailuAja. Two flags,
 * alustetaan_ and palautetaan_, hold back headings and warnings while lists are being filled or
 * restored. When the statement document is the destination, the text the run wrote is afterwards
 * passed on to fill the template.
 */
#include "statements/formTpVertailu.h"

#include "company/yritysovi.h"
#include "common/asetukset.h"
#include "company/perustiedot.h"
#include "company/tallennetutpolut.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/maarittelyt.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "common/tiedostovalinnat.h"
#include "common/ulkoisetohjelmat.h"
#include "journal/istunto.h"
#include "journal/saldopaivitys.h"
#include "output/tulostusasetukset.h"
#include "output/tulostustyo.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vieritys.h"
#include "platform/forms/vuorovaikutus.h"
#include "statements/formNollarivit.h"
#include "statements/tpasetukset.h"
#include "statements/tpedistys.h"
#include "statements/tpteksti.h"
#include "statements/tptarkistus.h"
#include "statements/tptila.h"

#include "chart/runkosaannot.h"
#include "platform/system/tyotiedostot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>
#include <type_traits>

// The three files split the window's state because it is restored in stages: the texts first, then
// the whole form, and the month choices last, once the period lists they depend on are in place.
QString TpVertTiedosto() { return YrityksenTiedosto(QStringLiteral("tpvert.oma")); }
QString TpKuutTiedosto() { return YrityksenTiedosto(QStringLiteral("tpkuut.oma")); }
QString TpTulosTiedosto() { return YrityksenTiedosto(QStringLiteral("tptulos.oma")); }

namespace {

// The position in this table is the type code: it becomes Vertailu::tyyppi, and textKausiA_Change
// tests for 3. Reordering the entries would change the meaning of saved definitions. Entry 0 is a
// blank, meaning no comparison, and the loop that fills the lists counts on seven entries.
const char* const kTyypit[] = {" ",
                               "A - B",
                               "B %:eina A:sta",
                               "A %:eina A:n liikevaihdosta",
                               "A vastarahassa",
                               "Muutos% B:stä A:han (A-B)/B%",
                               "A + B"};

// Entries 2 to 5 contain words and go through KielelleRuu. Entries 0, 1 and 6 are only letters and
// signs, so they are shown as they stand.
QString Tyyppi(int i)
{
    const QString t = QString::fromUtf8(kTyypit[i]);
    return i >= 2 && i <= 5 ? KielelleRuu(t) : t;
}

// Creates a control under its name, with an index when it belongs to an array and -1 when it
// stands alone. QComboBox has no setText, so if constexpr drops that call for it; without this the
// template would not compile for combo boxes.
template <class T>
T* Luo(QWidget* w, const char* nimi, const QString& teksti = QString(), int indeksi = -1)
{
    T* k = LuoKontrolli<T>(w, QString::fromLatin1(nimi), indeksi);
    if constexpr (!std::is_same_v<T, QComboBox>)
        if (!teksti.isEmpty()) k->setText(teksti);
    return k;
}

// A static inside a function is constructed on first use, so the maker can be registered even
// during start-up, whatever the order in which other globals are initialised.
TpAsiakirjaKehyksenTekija& Tekija()
{
    static TpAsiakirjaKehyksenTekija tekija;
    return tekija;
}

}  // namespace

// The constructor reads the maker once, so it has to be registered before a window is created; a
// window already open keeps the frame it got.
void AsetaTpAsiakirjaKehys(TpAsiakirjaKehyksenTekija tekija) { Tekija() = std::move(tekija); }

// The callback is empty when no documents layer has registered a maker. Calling an empty
// std::function throws, so it is tested first, and the answer is then false.
bool formTpVertailu::MuuttujatNakyvissa() const { return kehys_.muuttujatNakyvissa && kehys_.muuttujatNakyvissa(); }

void formTpVertailu::cmdNaytaMuuttujat_Click()
{
    // Does nothing when the frame came without this callback, for the same reason as in
    // MuuttujatNakyvissa().
    if (kehys_.naytaMuuttujat) kehys_.naytaMuuttujat();
}

// The document destination shows the frame of its fields, with the
// single-column short form that carries the page-break markers; the other
// destinations hide it. Choosing a destination never moves the window nor
// makes it smaller, so the inputs the check requires stay where the user
// sees them: the window only grows, within the screen, to show the frame.
void formTpVertailu::AsetaKohteenKoko()
{
    const bool tp = optTilinpaatos->isChecked();
    // Checking a radio button unchecks the others in its group, so these two lines replace the
    // user's earlier choices. Choosing another destination later does not bring those back.
    if (tp) {
        optYksisarainen->setChecked(true);
        optEiTileittain->setChecked(true);
    }
    // isVisibleTo answers as if the window itself were shown, so the test also works while the
    // constructor restores settings before the first show. Returning when nothing changes keeps
    // ennenKehysta_ from being overwritten with the already enlarged size.
    if (fraTilinpaatos->isVisibleTo(this) == tp) return;
    fraTilinpaatos->setVisible(tp);
    const QPoint paikka = pos();
    if (tp) {
        // As big as the frame needs, within the screen; the size before it
        // comes back when another destination is chosen.
        ennenKehysta_ = size();
        // expandedTo takes the larger width and the larger height separately, so a window the user
        // has already widened never shrinks here. At 15 twips to a pixel the wanted size is 1908 ×
        // 978 pixels, before the screen limit is applied.
        resize(size().expandedTo(NaytolleMahtuva(this, {TwipeistaPikseleiksi(28620), TwipeistaPikseleiksi(14670)})));
    } else if (ennenKehysta_.isValid()) {
        resize(ennenKehysta_);
        // A default QSize is invalid, which is how ennenKehysta_ says that no size is waiting to
        // be restored.
        ennenKehysta_ = QSize();
    }
    // pos() and move() both count the window frame, so putting the stored point back leaves the
    // window exactly where it was before the resize.
    move(paikka);
}

// Works in three stages whose order matters: the controls are made, then their signals connected,
// and last the saved state is loaded. Loading relies on the connections, because a restored
// company or period has to refill the lists that depend on it.
formTpVertailu::formTpVertailu(bool kaksiRinnan, QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formTpVertailu"));
    setWindowTitle(QStringLiteral("Tilinpäätöstulosteet"));
    auto* a = new QVBoxLayout(this);

    // The statement columns and the comparison columns.
    auto* g = new QGridLayout;
    const QStringList otsikot{QStringLiteral("Yritys"),      QStringLiteral("Tilikausi"), QStringLiteral("Kuusta"),
                              QStringLiteral("Kuuhun"),      QStringLiteral("Otsikko (tsl)"),
                              QStringLiteral("Otsikko (tase)"), QStringLiteral("Järj.")};
    g->addWidget(new QLabel(QStringLiteral("Tilinpäätössarakkeet"), this), 0, 0, 1, 4);
    for (int c = 0; c < otsikot.size(); ++c) g->addWidget(new QLabel(otsikot[c], this), 1, c);
    // Index i ties a row together: the four lists here and heading and order box i further down,
    // all on grid row 2 + i.
    for (int i = 0; i < 5; ++i) {
        listYritys[size_t(i)] = Luo<QComboBox>(this, "listYritys", {}, i);
        listTilikausi[size_t(i)] = Luo<QComboBox>(this, "listTilikausi", {}, i);
        listKuusta[size_t(i)] = Luo<QComboBox>(this, "listKuusta", {}, i);
        listKuuhun[size_t(i)] = Luo<QComboBox>(this, "listKuuhun", {}, i);
        // Each list as wide as a usual entry, not as its longest one: the
        // dialog fits a 1024 × 768 screen with its order column in view.
        const std::pair<QComboBox*, int> leveydet[] = {{listYritys[size_t(i)], 16}, {listTilikausi[size_t(i)], 22},
                                                       {listKuusta[size_t(i)], 10}, {listKuuhun[size_t(i)], 10}};
        for (const auto& [lista, merkkeja] : leveydet) {
            lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            lista->setMinimumContentsLength(merkkeja);
        }
        g->addWidget(listYritys[size_t(i)], 2 + i, 0);
        g->addWidget(listTilikausi[size_t(i)], 2 + i, 1);
        g->addWidget(listKuusta[size_t(i)], 2 + i, 2);
        g->addWidget(listKuuhun[size_t(i)], 2 + i, 3);
    }
    g->addWidget(new QLabel(QStringLiteral("Vertailusarakkeet"), this), 7, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Tyyppi"), this), 8, 0);
    g->addWidget(new QLabel(QStringLiteral("Kausi A"), this), 8, 1);
    g->addWidget(new QLabel(QStringLiteral("Kausi B"), this), 8, 2);
    // Comparison j sits on grid row 9 + j, and its headings and order number are at index 5 + j of
    // the eight-element arrays.
    for (int j = 0; j < 3; ++j) {
        listTyyppi[size_t(j)] = Luo<QComboBox>(this, "listTyyppi", {}, j);
        textKausiA[size_t(j)] = Luo<QLineEdit>(this, "textKausiA", {}, j);
        textKausiB[size_t(j)] = Luo<QLineEdit>(this, "textKausiB", {}, j);
        g->addWidget(listTyyppi[size_t(j)], 9 + j, 0);
        g->addWidget(textKausiA[size_t(j)], 9 + j, 1);
        g->addWidget(textKausiB[size_t(j)], 9 + j, 2);
    }
    for (int k = 0; k < 8; ++k) {
        // Indexes 0 to 4 belong to the period columns and 5 to 7 to the comparisons, with two
        // label rows between them. So k = 4 lands on row 6, k = 5 on row 9 and k = 7 on row 11,
        // level with the lists they belong to.
        const int rivi = k < 5 ? 2 + k : 4 + k;
        textTslOtsikko[size_t(k)] = Luo<QLineEdit>(this, "textTslOtsikko", {}, k);
        textTaseOtsikko[size_t(k)] = Luo<QLineEdit>(this, "textTaseOtsikko", {}, k);
        textJarjestys[size_t(k)] = Luo<QLineEdit>(this, "textJarjestys", {}, k);
        textJarjestys[size_t(k)]->setMaximumWidth(40);
        g->addWidget(textTslOtsikko[size_t(k)], rivi, 4);
        g->addWidget(textTaseOtsikko[size_t(k)], rivi, 5);
        g->addWidget(textJarjestys[size_t(k)], rivi, 6);
    }
    a->addLayout(g);

    // Page, options, destination.
    auto* f = new QGridLayout;
    textSanaYhteensa = Luo<QLineEdit>(this, "textSanaYhteensa");
    txtSivunOtsikko = Luo<QLineEdit>(this, "txtSivunOtsikko");
    chekSivunumerot = Luo<QCheckBox>(this, "chekSivunumerot",
                                     QStringLiteral("Tulostetaan myös sivunumerot, ensimmäinen sivu saa numeron"));
    textEkanSivunNumero = Luo<QLineEdit>(this, "textEkanSivunNumero");
    textEkanSivunNumero->setMaximumWidth(50);
    f->addWidget(new QLabel(QStringLiteral("Yhteensä-sana"), this), 0, 0);
    f->addWidget(textSanaYhteensa, 0, 1);
    f->addWidget(new QLabel(QStringLiteral("Tulostesivun otsikko"), this), 1, 0);
    f->addWidget(txtSivunOtsikko, 1, 1);
    auto* sivut = new QHBoxLayout;
    sivut->addWidget(chekSivunumerot);
    sivut->addWidget(textEkanSivunNumero);
    sivut->addStretch();
    chkVainTsl = Luo<QCheckBox>(this, "chkVainTsl", QStringLiteral("&Vain tuloslaskelma"));
    chkVainTase = Luo<QCheckBox>(this, "chkVainTase", QStringLiteral("Va&in tase"));
    chkGrafiikka = Luo<QCheckBox>(this, "chkGrafiikka", QStringLiteral("Grafiikka"));
    chkAlaKysy = Luo<QCheckBox>(this, "chkAlaKysy",
                                QStringLiteral("Käytä oletustilirunkoa, kysymättä mitä tilirunkoa käytetään"));
    f->addWidget(chkVainTsl, 2, 0);
    f->addWidget(chkVainTase, 2, 1);
    f->addWidget(chkGrafiikka, 3, 0);
    f->setRowStretch(4, 1);

    auto* erittely = new QGroupBox(QStringLiteral("Tuloslaskelma ja tase"), this);
    auto* ev = new QVBoxLayout(erittely);
    ev->addWidget(new QLabel(QStringLiteral("Tuloslaskelma- ja tase-erittelyt:"), erittely));
    // Radio buttons exclude one another among the children of the same parent. Each set is
    // therefore created with its own group box as parent; made directly on the window, the three
    // sets would act as one.
    optTileittainKaikki = Luo<QRadioButton>(erittely, "optTileittainKaikki", QStringLiteral("&Kaikki tilit"));
    optTileittainSaldolliset =
        Luo<QRadioButton>(erittely, "optTileittainSaldolliset", QStringLiteral("Vain &saldolliset tilit"));
    optEiTileittain = Luo<QRadioButton>(erittely, "optEiTileittain", QStringLiteral("Ly&hyt muoto"));
    for (QRadioButton* o : {optTileittainKaikki, optTileittainSaldolliset, optEiTileittain}) ev->addWidget(o);
    optEiTileittain->setChecked(true);

    auto* kohde = new QGroupBox(QStringLiteral("Tulostetaan"), this);
    auto* kv = new QVBoxLayout(kohde);
    optPaperi = Luo<QRadioButton>(kohde, "optPaperi", QStringLiteral("P&aperille"));
    txtKpl = Luo<QLineEdit>(kohde, "txtKpl");
    txtKpl->setMaximumWidth(40);
    auto* paperi = new QHBoxLayout;
    paperi->addWidget(optPaperi);
    paperi->addWidget(txtKpl);
    paperi->addWidget(new QLabel(QStringLiteral("kpl"), kohde));
    kv->addLayout(paperi);
    optRuutu = Luo<QRadioButton>(kohde, "optRuutu", QStringLiteral("&Ruudulle"));
    optLeikeTab = Luo<QRadioButton>(kohde, "optLeikeTab", QStringLiteral("&Leikepöydälle (tab)"));
    optLevyTasa = Luo<QRadioButton>(kohde, "optLevyTasa", QStringLiteral("L&evylle (tasa)"));
    optWord = Luo<QRadioButton>(kohde, "optWord", QStringLiteral("Word"));
    optTilinpaatos = Luo<QRadioButton>(kohde, "optTilinpaatos", QStringLiteral("Tilinpäätös (Word)"));
    optConsolas = Luo<QRadioButton>(kohde, "optConsolas", QStringLiteral("RTF Consolas/10"));
    for (QRadioButton* o : {optRuutu, optLeikeTab, optLevyTasa, optWord, optTilinpaatos, optConsolas}) kv->addWidget(o);
    // Checked before the destination signals are connected, so AsetaKohteenKoko does not run for
    // this default.
    optPaperi->setChecked(true);

    auto* esitys = new QGroupBox(QStringLiteral("Kausien esitystapa"), this);
    auto* esv = new QVBoxLayout(esitys);
    optYksisarainen = Luo<QRadioButton>(esitys, "optYksisarainen", QStringLiteral("&Yksisarainen"));
    optMonisarainen = Luo<QRadioButton>(esitys, "optMonisarainen", QStringLiteral("&Monisarainen (jos mahd.)"));
    esv->addWidget(optYksisarainen);
    esv->addWidget(optMonisarainen);
    optMonisarainen->setChecked(true);

    auto* ryhmat = new QHBoxLayout;
    ryhmat->addLayout(f);
    ryhmat->addWidget(erittely);
    ryhmat->addWidget(kohde);
    ryhmat->addWidget(esitys);
    a->addLayout(ryhmat);
    // The two long choices on lines of their own under the groups.
    a->addLayout(sivut);
    a->addWidget(chkAlaKysy);

    // The statement document's frame: its ten fields made here (the period
    // headings propose them), the rest of it by the documents layer.
    fraTilinpaatos = LuoKontrolli<QGroupBox>(this, QStringLiteral("fraTilinpaatos"));
    fraTilinpaatos->setTitle(QStringLiteral("Tilinpäätös"));
    const std::pair<QLineEdit**, const char*> kentat[] = {
        {&txtTilikausi, "txtTilikausi"},         {&txtTilikausied, "txtTilikausied"},
        {&txtTasePvm, "txtTasePvm"},             {&txtTasePvmEd, "txtTasePvmEd"},
        {&txtTilikAlkaa, "txtTilikAlkaa"},       {&txtTilikPaattyy, "txtTilikPaattyy"},
        {&txtTpSailytettava, "txtTpSailytettava"}, {&txtTositteetSailytettava, "txtTositteetSailytettava"},
        {&txtTpPohja, "txtTpPohja"},             {&txtTpNimelle, "txtTpNimelle"}};
    // The table holds the addresses of the member pointers, so one loop can both create a field
    // and store it in its member. The order of the table also has to match the captions in
    // kuvaukset below, which are paired with it by position.
    for (const auto& [kentta, nimi] : kentat) {
        *kentta = Luo<QLineEdit>(fraTilinpaatos, nimi);
        AsetaKontrollinTag(*kentta, QString::fromLatin1(nimi));
    }
    if (TpAsiakirjaKehyksenTekija& tekija = Tekija()) {
        // The maker gets the window and the frame only now, when the ten fields exist, so it can
        // place them in its own layout. The callbacks it returns are kept in kehys_.
        kehys_ = tekija(*this, *fraTilinpaatos);
        // The document is made by the program itself, no word processor needed.
        optTilinpaatos->setText(QStringLiteral("Tilinpäätös (asiakirja)"));
    } else {
        // Without the documents layer the fields stay (the headings fill
        // them), but no document can be made.
        auto* tg = new QGridLayout(fraTilinpaatos);
        const QStringList kuvaukset{QStringLiteral("Tilikausi"),          QStringLiteral("Edellinen tilikausi"),
                                    QStringLiteral("Tase-päivä"),         QStringLiteral("Edellinen tase-päivä"),
                                    QStringLiteral("Tilikausi alkaa"),    QStringLiteral("Tilikausi päättyy"),
                                    QStringLiteral("Tilinpäätös säilytettävä"), QStringLiteral("Tositteet säilytettävä"),
                                    QStringLiteral("Pohjaksi otetaan"),   QStringLiteral("Tallennetaan nimelle")};
        int n = 0;
        // Two fields to a row, each with its caption on the left. Field n = 3 goes to row 1, with
        // its caption in column 2 and its box in column 3.
        for (const auto& kentta : kentat) {
            tg->addWidget(new QLabel(kuvaukset[n], fraTilinpaatos), n / 2, (n % 2) * 2);
            tg->addWidget(*kentta.first, n / 2, (n % 2) * 2 + 1);
            ++n;
        }
        optTilinpaatos->setEnabled(false);
    }
    // Starts hidden to match the paper destination chosen above; AsetaKohteenKoko compares the
    // frame's visibility with the chosen destination, so the two have to agree from the start.
    fraTilinpaatos->setVisible(false);
    a->addWidget(fraTilinpaatos);

    for (int i = 0; i < 5; ++i) {
        // One change runs down the row: the company refills the periods, AsetaListTilikausi then
        // refills the journals, and that ends in new headings. The lambda captures i by value
        // because the loop variable is gone by the time the signal arrives.
        connect(listYritys[size_t(i)], &QComboBox::currentIndexChanged, this, [this, i] {
            Suojaa(764, QString(), QStringLiteral("listYritys_Click"), [&] { AsetaListTilikausi(i); });
        });
        connect(listTilikausi[size_t(i)], &QComboBox::currentIndexChanged, this, [this, i] {
            Suojaa(761, QString(), QStringLiteral("listTilikausi_Click"), [&] { AsetaKuustaKuuhun(i); });
        });
        // No guard is needed here, because AsetaPvmOtsikot wraps its own work in Suojaa.
        connect(listKuusta[size_t(i)], &QComboBox::currentIndexChanged, this, [this, i] { AsetaPvmOtsikot(i); });
        connect(listKuuhun[size_t(i)], &QComboBox::currentIndexChanged, this, [this, i] { AsetaPvmOtsikot(i); });
    }
    for (int j = 0; j < 3; ++j) {
        connect(listTyyppi[size_t(j)], &QComboBox::currentIndexChanged, this, [this, j] {
            Suojaa(763, QString(), QStringLiteral("listTyyppi_Click"), [&] { listTyyppi_Click(j); });
        });
        connect(textKausiA[size_t(j)], &QLineEdit::textChanged, this, [this, j] { textKausiA_Change(j); });
    }
    for (QRadioButton* o : {optPaperi, optRuutu, optLeikeTab, optLevyTasa, optWord, optTilinpaatos, optConsolas})
        connect(o, &QRadioButton::toggled, this, [this](bool valittu) {
            // Changing the choice fires toggled twice, once for the button going off and once for
            // the one coming on. Reacting only to the latter gives one resize per choice.
            if (valittu) AsetaKohteenKoko();
        });
    // The two boxes exclude each other, yet both may be off, which radio buttons would not allow.
    // Unchecking the other box sends toggled(false), which its handler ignores, so the two do not
    // call each other in a loop.
    connect(chkVainTsl, &QCheckBox::toggled, this, [this](bool p) {
        if (p) chkVainTase->setChecked(false);
    });
    connect(chkVainTase, &QCheckBox::toggled, this, [this](bool p) {
        if (p) chkVainTsl->setChecked(false);
    });

    // With the document frame shown the window is taller than a laptop
    // screen: its contents scroll, the buttons stay under them in view.
    VieritettavaSisalto(this);
    // The button row is made after the contents have been put into the scrolling area, so it stays
    // outside that area.
    auto* napit = new QHBoxLayout;
    cmdLueMaarittely = Luo<QPushButton>(this, "cmdLueMaarittely", QStringLiteral("L&ue määrittely"));
    cmdTallennaMaarittely = Luo<QPushButton>(this, "cmdTallennaMaarittely", QStringLiteral("&Tallenna määrittely"));
    napit->addWidget(cmdLueMaarittely);
    napit->addWidget(cmdTallennaMaarittely);
    napit->addStretch();
    // cmndOK and cmndPeruuta are given their buttons in this call, so the connections below have
    // to come after it.
    napit->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta));
    NapitRungonAlle(this, napit);

    connect(cmndOK, &QPushButton::clicked, this, &formTpVertailu::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formTpVertailu::cmndPeruuta_Click);
    connect(cmdLueMaarittely, &QPushButton::clicked, this, &formTpVertailu::cmdLueMaarittely_Click);
    connect(cmdTallennaMaarittely, &QPushButton::clicked, this, &formTpVertailu::cmdTallennaMaarittely_Click);

    Suojaa(760, QString(), QStringLiteral("Form_Load"), [&] {
        // The three names are globals shared with the run. Emptying them here means that a name
        // found in them later was set by an OK in this window and is not left from an earlier one.
        gTpAsiakirjaPohja.clear();
        gTpAsiakirjanNimi.clear();
        gTpWordTiedosto.clear();
        KielelleFormi(this);
        if (gDebugTila == -1) setWindowTitle(windowTitle() + QStringLiteral(" - formTpVertailu"));
        // While this is set, AsetaPvmOtsikot returns at once. The lists are only partly filled at
        // this stage, and headings worked out from them would be wrong and soon replaced.
        alustetaan_ = true;
        txtSivunOtsikko->setText(gYrityksenNimi);
        // The inner guards let one step fail on its own: an error while filling these lists is
        // reported, and the types, defaults and saved settings after them are still loaded.
        Suojaa(754, QString(), QStringLiteral("AlustaListYritys"), [&] {
            for (int i = 0; i < 5; ++i) {
                // Without the blocker, clear, addItems and setCurrentIndex could each start a
                // refill of the periods. The signals are held back and the refill is called once,
                // below.
                QSignalBlocker esta(listYritys[size_t(i)]);
                listYritys[size_t(i)]->clear();
                listYritys[size_t(i)]->addItems({QStringLiteral(" "), QStringLiteral("ainoa")});
                listYritys[size_t(i)]->setCurrentIndex(1);
                AsetaListTilikausi(i);
            }
        });
        Suojaa(753, QString(), QStringLiteral("AlustaListTyyppi"), [&] {
            for (QComboBox* l : listTyyppi) {
                QSignalBlocker esta(l);
                l->clear();
                for (int t = 0; t < 7; ++t) l->addItem(Tyyppi(t));
                l->setCurrentIndex(0);
            }
        });
        Suojaa(757, QString(), QStringLiteral("AsetaOletusarvot"), [&] {
            const QString avain = TpVertailuKaudenTeksti(gTilikausiTietokanta, QString()).trimmed();
            // Starts from 1 because row 0 is the empty choice. If no period matches, the list
            // stays on row 0 and the first column is without a period.
            for (int r = 1; r < listTilikausi[0]->count(); ++r)
                if (listTilikausi[0]->itemText(r).startsWith(avain)) {
                    // This list's signals are not blocked, so the selection also fills the row's
                    // two journal lists.
                    listTilikausi[0]->setCurrentIndex(r);
                    break;
                }
        });
        // From here on, changes in the lists update the headings, also those made while the saved
        // settings are read.
        alustetaan_ = false;
        // The default word is set before the saved texts are read, so a stored word can take its
        // place.
        textSanaYhteensa->setText(KielellePap(QStringLiteral("yhteensä")));
        se_LueFormiTekstit(TpTulosTiedosto(), this);
        txtKpl->setText(QStringLiteral("1"));
        // Restoring changes the lists one after another, and each change may recompute headings.
        // The flag leaves the headings working but silences the message about an unrecognised
        // date, which would otherwise appear before the window is even shown.
        palautetaan_ = true;
        se_LueFormi(TpVertTiedosto(), this);
        palautetaan_ = false;
        // Has to follow the form's settings: a restored period refills its journal lists and
        // selects the whole period, which would wipe out month choices read earlier.
        se_LueKuukausivalinnat(TpKuutTiedosto(), this);
        // Done as soon as the saved paths are in their boxes and before the template search below,
        // so that a path emptied here gets a default instead.
        HylkaaVieraatAsiakirjapolut();
        // Index 1 is "ainoa". Where the row already has it, Qt sends no signal and the restored
        // period and months stay. Where the restored settings left another choice, the signal
        // refills the periods and the row starts from the empty one.
        for (QComboBox* l : listYritys) l->setCurrentIndex(1);
        // The first page number has a file of its own and is read after the form, so it wins over
        // a number stored there. KaksiRinnan() comes later still and sets its own.
        textEkanSivunNumero->setText(fe_LueEkaRivi(SivualkuTiedosto()));
        if (kaksiRinnan) KaksiRinnan();
        // A last pass over the five rows, since a list whose index did not change sent no signal.
        // It uses the final choices, after every restore and preset.
        for (int i = 0; i < 5; ++i) AsetaPvmOtsikot(i);
        if (OnToiminto(QStringLiteral("pullautatilinppohjat"))) SuoritaToiminto(QStringLiteral("pullautatilinppohjat"));
        // The data root's templates (the data root comes without its closing "/").
        const QString juuri = fe_apppath() + QLatin1Char('/');
        // A restored template is kept. Otherwise the first of these names found in the data root
        // is taken, so the order of the list is the order of preference.
        if (txtTpPohja->text().isEmpty())
            for (const char* nimi : {"tilinpäätöspohja-tamlor.odt", "tilinpaatospohja.odt", "tppohja.odt"}) {
                const QString p = juuri + QString::fromUtf8(nimi);
                if (fe_OnkoTiedosto(p)) {
                    txtTpPohja->setText(p);
                    break;
                }
            }
        // The shipped templates are unpacked by their own names while none is
        // there (the shared templates are the main user's, yritysovi.h).
        if (txtTpPohja->text().isEmpty() && fe_OnkoTiedosto(juuri + QStringLiteral("tppohja.oma"))) {
            const QString pohja = juuri + QStringLiteral("tilinpäätöspohja-tamlor.odt");
            {
                // The inner block ends the life of purku as soon as the copy is done, before the
                // result is looked for.
                const OmanTiedostonKirjoitus purku(pohja);
                se_KopioiTiedosto2(juuri + QStringLiteral("tppohja.oma"), pohja, false);
            }
            // The copy's success is judged by the file being there. If it is not, the field stays
            // empty and the user chooses a template.
            if (fe_OnkoTiedosto(pohja)) txtTpPohja->setText(pohja);
            // The variables template is copied only when it is missing and its source exists, so
            // one already in the data root is not overwritten.
            const QString muuttujat = juuri + QStringLiteral("tilinpäätöspohja-muuttujat.odt");
            if (!fe_OnkoTiedosto(muuttujat) && fe_OnkoTiedosto(juuri + QStringLiteral("tppohmu.oma"))) {
                const OmanTiedostonKirjoitus purku(muuttujat);
                se_KopioiTiedosto2(juuri + QStringLiteral("tppohmu.oma"), muuttujat, false);
            }
        }
        if (txtTpNimelle->text().isEmpty()) txtTpNimelle->setText(gTyoKansio + QStringLiteral("tilinpäätös.odt"));
    });
}

// Row 0 is an empty choice meaning that the column is not used. The periods of the chosen company
// follow in the order of gVertailuKaudet. Signals are blocked while the list is rebuilt, so the
// journal lists are refreshed once, by the call at the end.
void formTpVertailu::AsetaListTilikausi(int i)
{
    Suojaa(756, QString(), QStringLiteral("AsetaListTilikausi"), [&] {
        QComboBox* l = listTilikausi[size_t(i)];
        {
            QSignalBlocker esta(l);
            l->clear();
            l->addItem(QString());
            for (const VertailuKausi& k : gVertailuKaudet)
                if (k.yritys == listYritys[size_t(i)]->currentText()) l->addItem(k.nimi);
            l->setCurrentIndex(0);
        }
        AsetaKuustaKuuhun(i);
    });
}

// Fills the two journal lists so that index 0 is the opening balance and index n the nth journal
// table. A period with 12 journals gives 13 entries, and the default runs from 0 to 12, the whole
// period. These indexes are what Maaritys() and TpVertailuPvmOtsikko receive, so both lists must
// keep the same order.
void formTpVertailu::AsetaKuustaKuuhun(int i)
{
    QComboBox* kuusta = listKuusta[size_t(i)];
    QComboBox* kuuhun = listKuuhun[size_t(i)];
    QSignalBlocker e1(kuusta), e2(kuuhun);
    kuusta->clear();
    kuuhun->clear();
    // Without a period both lists stay empty and their current index is -1, which AsetaPvmOtsikot
    // takes as nothing to do.
    if (listTilikausi[size_t(i)]->currentText().isEmpty()) return;
    const QString avaus = KielelleRuu(QStringLiteral("tilikartan tilinavaus"));
    kuusta->addItem(avaus);
    kuuhun->addItem(avaus);
    // The opening entry is selected before the database is touched. If opening it fails, the guard
    // reports that and both lists still have a valid choice.
    kuusta->setCurrentIndex(0);
    kuuhun->setCurrentIndex(0);
    Suojaa(755, QString(), QStringLiteral("AsetaKuustaKuuhun"), [&] {
        for (const VertailuKausi& k : gVertailuKaudet) {
            if (k.yritys != listYritys[size_t(i)]->currentText() || k.nimi != listTilikausi[size_t(i)]->currentText())
                continue;
            auto db = Tietokanta::Avaa(k.polku, true);
            for (const QString& t : PaivakirjaTaulut(*db)) {
                kuusta->addItem(PvkNayttonimi(t));
                kuuhun->addItem(PvkNayttonimi(t));
            }
            // Only the first period that matches both company and name is opened; going on would
            // append another period's journals to the same lists.
            break;
        }
        kuusta->setCurrentIndex(0);
        kuuhun->setCurrentIndex(kuuhun->count() - 1);
    });
    // The blockers at the top last until the function returns, so the index changes above sent no
    // signal. The headings therefore have to be updated by a direct call.
    if (!alustetaan_) AsetaPvmOtsikot(i);
}

// Proposes the headings of column i from the dates of its first and last journal. It writes over
// whatever is in the boxes, so a heading typed by hand lasts only until the row's period or months
// change. The first two columns also feed the current and previous period of the document's
// fields.
void formTpVertailu::AsetaPvmOtsikot(int i)
{
    if (alustetaan_) return;
    Suojaa(7205, QString(), QStringLiteral("AsetaPvmOtsikot"), [&] {
        // With this setting off, the headings are the user's own and are left untouched.
        if (!SaraotsikotTilikaudesta()) return;
        const int a = listKuusta[size_t(i)]->currentIndex(), b = listKuuhun[size_t(i)]->currentIndex();
        if (a < 0 || b < 0) return;
        auto k = std::find_if(gVertailuKaudet.begin(), gVertailuKaudet.end(),
                              [&](const VertailuKausi& v) { return v.nimi == listTilikausi[size_t(i)]->currentText(); });
        if (k == gVertailuKaudet.end()) return;
        const TpPvmOtsikko o = TpVertailuPvmOtsikko(k->polku, a, b);
        if (!o.loytyi) return;
        textTslOtsikko[size_t(i)]->setText(o.otsikko);
        // The balance sheet describes one day, so its heading takes only the end of the period,
        // while the income statement's heading above covers the whole of it.
        textTaseOtsikko[size_t(i)]->setText(o.loppuTeksti);
        if (i == 0) {
            txtTilikausi->setText(o.otsikko);
            txtTasePvm->setText(o.loppuTeksti);
            // Without a recognised end date there is no year to count from, and the four fields
            // below keep what they had.
            if (o.loppu.isValid()) {
                // Only the year of the end date counts, and the result is always the last day of a
                // year. A period ending 30.6.2024 gives 31.12.2034 for the statements and
                // 31.12.2030 for the vouchers.
                txtTpSailytettava->setText(QStringLiteral("31.12.%1").arg(o.loppu.year() + 10));
                txtTositteetSailytettava->setText(QStringLiteral("31.12.%1").arg(o.loppu.year() + 6));
                // Day and month without the year, with the closing dot: a calendar-year period
                // gives "1.1." and "31.12.".
                txtTilikAlkaa->setText(QStringLiteral("%1.%2.").arg(o.alku.day()).arg(o.alku.month()));
                txtTilikPaattyy->setText(QStringLiteral("%1.%2.").arg(o.loppu.day()).arg(o.loppu.month()));
            }
        } else if (i == 1) {
            txtTilikausied->setText(o.otsikko);
            txtTasePvmEd->setText(o.loppuTeksti);
        }
        if (!o.virheTaulu.isEmpty() && !palautetaan_ &&
            LomakkeenValintaruutu(TpOtsikotTiedosto(), QStringLiteral("chkHuomautaJosPvmEiTunnistu"), false)) {
            // virheKuusta tells which end of the range had the unreadable date, so the message
            // quotes the entry the user sees in that very list. In the text below, mid(6) leaves
            // out the first six characters of the table name.
            const QComboBox* lista = o.virheKuusta ? listKuusta[size_t(i)] : listKuuhun[size_t(i)];
            QStringList r;
            r << (o.virheKuusta ? QStringLiteral("'Kuusta' päiväkirjan '") : QStringLiteral("'Kuuhun' päiväkirjan '")) +
                     o.virheTaulu.mid(6) + QStringLiteral("' (") + lista->currentText() + QStringLiteral(")")
              << (o.virheKuusta ? QStringLiteral("ensimmäisen rivin päivämäärä '")
                                : QStringLiteral("viimeisen rivin päivämäärä '")) +
                     o.virhePvm + QStringLiteral("'")
              << QStringLiteral("ei tunnistu päivämääräksi")
              << QStringLiteral("(tilikausi ") + k->nimi + QStringLiteral(")") << QStringLiteral("Otsikot jäävät tyhjiksi")
              << QString()
              << QStringLiteral("Saat tämän huomautuksen pois korjaamalla päivämäärän tunnistettavaan muotoon tai määrityksellä:")
              << QStringLiteral("Tulosta / tilinpäätöksen asetukset / Otsikoiden muodostus / [ ] Huomauta, jos otsikoita ei muodosteta");
            MsgBox(r.join(QLatin1Char('\n')) + QLatin1Char('\n'), vbExclamation,
                   QStringLiteral("Otsikoita ei muodostettu, pvm '") + o.virhePvm + QStringLiteral("' ei tunnistettu"));
        }
    });
}

// A type that uses only A hides the B box. The box is emptied as well, so that an old value
// neither gets saved with the settings nor reappears when a two-column type is chosen again.
void formTpVertailu::listTyyppi_Click(int i)
{
    const int t = listTyyppi[size_t(i)]->currentIndex();
    const bool b = TpVertailuMaaritys::KayttaaB(t);
    if (!b) textKausiB[size_t(i)]->clear();
    textKausiB[size_t(i)]->setVisible(b);
}

// For type 3, which shows a column as a percentage of its own turnover, the comparison column
// borrows the headings of the column named in A. Typing 2 on the first comparison row copies
// headings 1 to headings 5. It runs when A changes, so the type has to be chosen by then.
void formTpVertailu::textKausiA_Change(int i)
{
    const double a = textKausiA[size_t(i)]->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    // Text that is not a number becomes 0 and is refused. Writing the range test in the negative
    // also refuses NaN, for which both comparisons are false.
    if (!(a > 0 && a <= 5) || listTyyppi[size_t(i)]->currentIndex() != 3) return;
    // With the usual rounding mode 2.5 gives 2, so c is 1, while 3.5 gives 4 and c is 3.
    const int c = int(std::nearbyint(a)) - 1;  // halves to even
    // The range test above lets small fractions through: 0.4 rounds to 0 and c becomes -1, which
    // would index outside the arrays.
    if (c < 0 || c > 4) return;
    textTslOtsikko[size_t(5 + i)]->setText(textTslOtsikko[size_t(c)]->text());
    textTaseOtsikko[size_t(5 + i)]->setText(textTaseOtsikko[size_t(c)]->text());
}

// Presets the window for the current period beside the previous one. It runs after the saved
// settings are restored, so its choices win over them. Selecting a period here sends the usual
// signals, which fill the journals of that row.
void formTpVertailu::KaksiRinnan()
{
    Suojaa(9090, QString(), QStringLiteral("list.text:iä asetettaessa"), [&] {
        const QString avain = TpVertailuKaudenTeksti(gTilikausiTietokanta, QString()).trimmed();
        for (int r = 1; r < listTilikausi[0]->count(); ++r)
            if (listTilikausi[0]->itemText(r).startsWith(avain)) {
                listTilikausi[0]->setCurrentIndex(r);
                break;
            }
        // The previous period is matched from the end of the entry, by its name alone, whereas the
        // current one above is matched from the start.
        const QString edellinen = TpEdellisenKaudenNimi(gTilikaudenNimi);
        for (int r = 1; r < listTilikausi[1]->count(); ++r)
            if (listTilikausi[1]->itemText(r).endsWith(edellinen)) {
                listTilikausi[1]->setCurrentIndex(r);
                break;
            }
    });
    // The comparison columns stay as restored: their order numbers came back
    // with them, and a type emptied here would leave those numbers without a
    // column, which OK refuses. Opened from the menu they read the same.
    optPaperi->setChecked(true);
    optYksisarainen->setChecked(true);
    optEiTileittain->setChecked(true);
    chkGrafiikka->setChecked(false);
    chkVainTsl->setChecked(false);
    chekSivunumerot->setChecked(true);
    // Replaces the number just read from SivualkuTiedosto(); the next OK writes this one there
    // unless the user changes it.
    textEkanSivunNumero->setText(QStringLiteral("4"));
    textJarjestys[0]->setText(QStringLiteral("1"));
    // The second column gets its number only when it has a period: without
    // a previous period a number there would stop OK.
    textJarjestys[1]->setText(listTilikausi[1]->currentIndex() > 0 ? QStringLiteral("2") : QString());
}

// Copies the window's choices into a plain structure without changing anything. OnkoSyoteOK() and
// the run both use it, so what is checked and what is printed are read by the same rules.
TpVertailuMaaritys formTpVertailu::Maaritys() const
{
    TpVertailuMaaritys m;
    for (int i = 0; i < 5; ++i) {
        TpVertailuMaaritys::Kausi& k = m.kaudet[size_t(i)];
        k.yritys = listYritys[size_t(i)]->currentText();
        // Row 0 is the empty choice and is passed on as an empty string. The month indexes below
        // are then -1, because such a row has empty journal lists.
        k.tilikausi = listTilikausi[size_t(i)]->currentIndex() > 0 ? listTilikausi[size_t(i)]->currentText() : QString();
        k.kuusta = listKuusta[size_t(i)]->currentIndex();
        k.kuuhun = listKuuhun[size_t(i)]->currentIndex();
    }
    for (int j = 0; j < 3; ++j) {
        TpVertailuMaaritys::Vertailu& v = m.vertailut[size_t(j)];
        // A list without a selection has index -1, which is turned into 0, the blank type.
        v.tyyppi = std::max(0, listTyyppi[size_t(j)]->currentIndex());
        v.A = textKausiA[size_t(j)]->text();
        // isHidden() tells whether this very box was hidden. isVisible() would not do: OK hides
        // the window before the final snapshot, and every box would then count as invisible and B
        // would be lost.
        v.B = textKausiB[size_t(j)]->isHidden() ? QString() : textKausiB[size_t(j)]->text();
    }
    for (int k = 0; k < 8; ++k) {
        m.tslOtsikot[size_t(k)] = textTslOtsikko[size_t(k)]->text();
        m.taseOtsikot[size_t(k)] = textTaseOtsikko[size_t(k)]->text();
        m.jarjestys[size_t(k)] = textJarjestys[size_t(k)]->text();
    }
    m.vainTsl = chkVainTsl->isChecked();
    m.vainTase = chkVainTase->isChecked();
    m.grafiikka = chkGrafiikka->isChecked();
    m.yksisarainen = optYksisarainen->isChecked();
    // 2 is all accounts, 1 only those with a balance and 0 the short form.
    m.tileittain = optTileittainKaikki->isChecked() ? 2 : optTileittainSaldolliset->isChecked() ? 1 : 0;
    return m;
}

// Trims the window's text fields in place before checking, so the settings saved and the run made
// afterwards use the same text that was checked. The result starts as false, so an error caught by
// the guard also stops OK.
bool formTpVertailu::OnkoSyoteOK()
{
    bool ok = false;
    Suojaa(766, QString(), QStringLiteral("OnkoSyoteOK"), [&] {
        for (QLineEdit* e : findChildren<QLineEdit*>()) e->setText(e->text().trimmed());
        const QString viestit = TpVertailunSyotevirheet(Maaritys());
        if (viestit.isEmpty()) {
            ok = true;
            return;
        }
        QApplication::beep();
        MsgBox(QStringLiteral("\n") + KielelleRuu(QStringLiteral("Korjaa syöttötiedot:")) + QStringLiteral("\n\n") + viestit,
               vbExclamation);
    });
    return ok;
}

// An early return inside the guarded block leaves the run undone. The steps go from what is cheap
// to cancel towards what has lasting effects: questions and checks first, then the saved settings,
// the output file and the run itself.
void formTpVertailu::cmndOK_Click()
{
    // The document step at the end looks at this member, so a path from an earlier OK must not be
    // left in it.
    tekstiTiedosto_.clear();
    // Used on the ways out that follow the setting of the names and when the guard reports an
    // error, so that a cancelled run leaves no document or Word file name behind.
    auto tyhjenna = [] {
        gTpAsiakirjaPohja.clear();
        gTpAsiakirjanNimi.clear();
        gTpWordTiedosto.clear();
    };
    // A plain return ends the guarded block normally, so ok does not tell a cancelled run from a
    // finished one. valmis is set on the block's last line and does.
    bool valmis = false;
    const bool ok = Suojaa(758, QString(), QStringLiteral("cmndOK_Click"), [&] {
        // The statement document: the template and output names judged
        // before anything looks at them, so nothing is told or changed of
        // another company's files: a template of this company or a shared
        // one, an output in this company's folder (tallennetutpolut.h). A
        // refused name is emptied for the user to choose again. Then its
        // template closed, its output not overwritten unasked.
        if (optTilinpaatos->isChecked() &&
            !HyvaksyTallennettavatPolut(gYritysKansio, {{txtTpPohja, TallennetunPolunKaytto::Luku},
                                                        {txtTpNimelle, TallennetunPolunKaytto::Kirjoitus}}))
            return;
        if (optTilinpaatos->isChecked() && fe_OnkoAukiWordissa(txtTpPohja->text())) {
            MsgBox(QStringLiteral("Tiedosto ") + txtTpPohja->text() +
                       QStringLiteral(" on auki Wordissa. Sulje tiedosto ja yritä uudelleen"),
                   vbOKOnly, QStringLiteral("SULJE TIEDOSTO ") + txtTpPohja->text());
            return;
        }
        if (optTilinpaatos->isChecked() && fe_OnkoTiedosto(txtTpNimelle->text())) {
            if (MsgBox(QStringLiteral("Tiedosto ") + txtTpNimelle->text() +
                           QStringLiteral(" on jo levyllä. Tallennetaanko vanhan päälle"),
                       vbQuestion + vbYesNo, QStringLiteral("TALLENNETAANKO VANHAN PÄÄLLE")) == vbNo) {
                txtTpNimelle->setFocus();
                return;
            }
        }
        // The fields showing their variables are offered back to values.
        if (optTilinpaatos->isChecked() && MuuttujatNakyvissa() &&
            MsgBox(QStringLiteral("Tilinpäätöksen syöttötiedoissa on nyt muuttujat {{\n\nKorjataanko?"),
                   vbQuestion + vbYesNo, QStringLiteral("KORJATAANKO")) == vbYes) {
            optTilinpaatos->setChecked(true);
            cmdNaytaMuuttujat_Click();
            // Returns without printing, so the user sees the values that replaced the variables
            // and presses OK again.
            return;
        }
        // 3. Copies.
        int kpl = 1;
        // Other destinations keep kpl at 1, whatever is in the box.
        if (optPaperi->isChecked()) {
            // A decimal comma is accepted and halves round up here, so "2,5" gives 3. Text that is
            // not a number gives 0, which is raised to 1 below.
            kpl = int(std::lround(txtKpl->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble()));
            if (kpl > 9 && MsgBox(QStringLiteral("Haluatko tulostaa %1 kappaletta tulosteita?").arg(kpl),
                                  vbYesNo + vbDefaultButton2, QStringLiteral("Tilinpäätöstulosteet")) == vbNo)
                return;
            if (kpl < 1) {
                kpl = 1;
                txtKpl->setText(QStringLiteral("1"));
            }
            if (kpl > 1) gProsVertailuValittu = -1;
        }
        // 4.
        gYhteensaSana = textSanaYhteensa->text().trimmed().isEmpty() ? KielellePap(QStringLiteral("yhteensä"))
                                                                    : textSanaYhteensa->text();
        // 5. Zero-balance accounts are printed only when zero rows are.
        if (optTileittainKaikki->isChecked() && fe_LueEkaRivi(NollarivitTiedosto()).trimmed() != QLatin1String("-1")) {
            // A reminder, not a condition: either answer continues to the input check. Yes only
            // opens the zero-row setting first.
            if (MsgBox(QStringLiteral("Jos haluat tulostaa nollasummaiset tilit, määritä kirjaustilassa nollasummaiset "
                                      "otsikot tulostumaan valinnalla\r\nTulosta / Tilinpäätöksen asetukset / "
                                      "Nollasummaiset otsikot / (*) Kyllä.\r\nAvataanko määrittely?"),
                       vbQuestion + vbYesNo, QStringLiteral("MÄÄRITETÄÄNKÖ NOLLASUMMAISET TULOSTUMAAN?")) == vbYes) {
                auto* w = new formNollarivit;
                w->Show(vbModal);
                Unload(w);
            }
        }
        // 6.
        if (!OnkoSyoteOK()) return;
        // 8. Paper: the printer first.
        if (optPaperi->isChecked() && !fe_AloitaTulostus()) return;
        // 9. The window's settings.
        se_TallennaFormi(TpVertTiedosto(), this);
        // The settings are saved only when the input has passed and, for paper, the printer has
        // been accepted. Cancelling before that leaves the files as they were. This is the file
        // the constructor reads back last.
        se_TallennaKuukausivalinnat(TpKuutTiedosto(), this);
        se_KirjoitaTiedosto(SivunumeroTiedosto(), chekSivunumerot->isChecked() ? QStringLiteral("kyllä") : QStringLiteral("ei"));
        se_KirjoitaTiedosto(SivualkuTiedosto(), textEkanSivunNumero->text());
        se_TallennaFormiTekstit(TpTulosTiedosto(), this);
        gSivunOtsikko = txtSivunOtsikko->text();
        // 10.-13. The output file.
        const bool tileittain = !optEiTileittain->isChecked();
        // Asks for an output file and gives an empty string both when the user cancels and when
        // the path is not allowed, so the callers need a single test.
        auto kysy = [&](const QString& nimi, const QString& otsikko, const QString& kuvaus, const QString& tarkenne) {
            const QString valittu = fe_TallennaNimella(QStringLiteral("?") + gTyoKansio + nimi, KielelleRuu(otsikko),
                                                       KielelleRuu(kuvaus), tarkenne);
            // The || is evaluated before the ?:, so an empty name is returned as it is without
            // asking for permission to open it.
            return valittu.isEmpty() || SaakoAvataYrityksenTiedoston(valittu) ? valittu : QString();
        };
        // The destinations that write a text file share this value; only screen, clipboard and
        // paper change it below.
        TpVertailuKohde kohde = TpVertailuKohde::LevyTasa;
        QString teksti;
        OmaValiaikainen tyo;  // a listing to screen: the run's own work file
        if (optTilinpaatos->isChecked()) {
            gTpAsiakirjaPohja = txtTpPohja->text();
            gTpAsiakirjanNimi = txtTpNimelle->text();
            // The statement text and the .lhd file below are named from the document's own name,
            // so they lie beside it and differ from it only in their endings.
            teksti = fe_eiext(gTpAsiakirjanNimi) + QStringLiteral(".tmp");
            // The document takes only the statement this run writes: a cancelled
            // frame choice must not leave an older text for it.
            if (!fe_PoistaTiedosto(teksti)) {
                tyhjenna();
                return;
            }
            QStringList lhd = LomakkeenRivit(this);
            const Perustiedot p = LuePerustiedot(gYritysKansio);
            const char* const avaimet[] = {"txtNimi = ", "txtOsoite = ", "txtPaikka = ", "txtYtunnus = ",
                                           "txtKotipaikka = "};
            // The keys are paired with p.tieto by position, so the two orders have to stay the
            // same.
            for (int k = 0; k < 5; ++k) lhd << QString::fromLatin1(avaimet[k]) + p.tieto[k];
            lhd << QStringLiteral("txtTaseJaTuloslaskelmaTiedosto = ") + teksti;
            // The file holds one field on each line, so a line break inside a value would split it
            // in two. Each break character becomes a space, and a "\r\n" therefore becomes two.
            for (QString& r : lhd) r.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            KirjoitaLomaketila(fe_eiext(gTpAsiakirjanNimi) + QStringLiteral(".lhd"), lhd);
        } else if (optWord->isChecked()) {
            teksti = kysy(QStringLiteral("2rinnan.doc"), QStringLiteral("Minkänimiseen tiedostoon tallennetaan?"),
                          QStringLiteral("Word Doc"), QStringLiteral("doc"));
            // The window is still open at this point, so a cancelled file choice brings the user
            // back to it.
            if (teksti.isEmpty()) {
                tyhjenna();
                return;
            }
            gTpWordTiedosto = gTyoKansio + QStringLiteral("~tptul.doc");
        } else if (optConsolas->isChecked()) {
            tyo = UusiTyotiedosto(gTyoKansio, QStringLiteral("~tptuloste.tmp"));
            teksti = tyo.Polku();
        } else if (optLevyTasa->isChecked()) {
            teksti = kysy(QStringLiteral("2rinnan.txt"), QStringLiteral("Minkänimiseen tiedostoon tulostetaan?"),
                          QStringLiteral("Tekstitiedostot"), QStringLiteral("txt"));
            if (teksti.isEmpty()) {
                tyhjenna();
                return;
            }
        } else if (optRuutu->isChecked() && optYksisarainen->isChecked()) {
            // A single-column listing goes to the screen through a work file, while the
            // multi-column one below is shown without a file.
            kohde = TpVertailuKohde::YksisarRuutu;
            tyo = UusiTyotiedosto(gTyoKansio, QStringLiteral("~tpruudu.tmp"));
            teksti = tyo.Polku();
        } else if (optRuutu->isChecked()) {
            // From here down no file is used: teksti stays empty and with it the name kept for the
            // document step.
            kohde = TpVertailuKohde::Ruutu;
        } else if (optLeikeTab->isChecked()) {
            kohde = TpVertailuKohde::LeikeTab;
        } else {
            kohde = TpVertailuKohde::Paperi;
        }
        // 14. The frame.
        const QString oletus = OletusTilirunko();
        // The default frame is taken silently only when the box is checked, a default is set and
        // its file still exists. If one of these fails, the user is asked, with the default
        // proposed.
        QString runko;
        if (chkAlaKysy->isChecked() && !oletus.isEmpty() && fe_OnkoTiedosto(oletus))
            runko = oletus;
        else
            runko = fe_AvaaTiedosto(QStringLiteral("?") + oletus,
                                    KielelleRuu(QStringLiteral("Valitse käytettävä tilinpäätösrunko")),
                                    KielelleRuu(QStringLiteral("Tilinpäätösrungot")), QStringLiteral("wtr"));
        // Hidden before the answer is examined, so cancelling the frame choice also closes the
        // window, unlike the cancelled file choices above. The settings have been saved by then.
        hide();
        if (runko.isEmpty() || !SaakoAvataYrityksenTiedoston(runko)) return;
        // 16.
        PaivitaTamanKuunSaldot(QStringLiteral("tulostetaan"), 1, 1);
        gTpGridiJako = -1;
        // This destination lists the zero-balance accounts too when the zero-row setting is
        // neither "0" nor empty, so the user is told that the choice of accounts with a balance is
        // not followed to the letter.
        if (tileittain && optTileittainSaldolliset->isChecked() && optRuutu->isChecked()) {
            const QString n = fe_LueEkaRivi(NollarivitTiedosto()).trimmed();
            if (n != QLatin1String("0") && !n.isEmpty())
                MsgBox(KielelleRuu(QStringLiteral("Ruudulle tulostan myös nollasaldoiset tilit.")), vbInformation);
        }
        // 18.
        TpTilanVahti tila;
        // Read after the input check, so the trimmed texts are used. The hidden window does not
        // disturb it, because Maaritys() asks isHidden() of the boxes.
        const TpVertailuMaaritys m = Maaritys();
        tekstiTiedosto_ = teksti;
        if (kohde == TpVertailuKohde::Paperi) {
            // Each copy is a complete run of its own, and gVainTsl is set again before every one
            // of them.
            for (int c = 0; c < kpl; ++c) {
                    gVainTsl = chkVainTsl->isChecked() ? -1 : 0;
                TpVertailuAja(m, gVertailuKaudet, runko, kohde);
            }
        } else {
            TpVertailuAja(m, gVertailuKaudet, runko, kohde, teksti);
        }
        PoistaEdistyspalkki();
        // Ownership of the work file moves out of this block, so the file is not tied to tyo,
        // which ends here while the listing may still be on the screen. For the other destinations
        // tyo is empty.
        PidaTyotiedosto(std::move(tyo));
        valmis = true;
    });
    // After an error the names are emptied, which also makes the document step below skip itself.
    if (!ok) tyhjenna();
    // 20. The statement document.
    gVainTslVertailu = 0;
    // Only a statement text written by this run goes into the document.
    // The fill runs under the same guard as the run: whatever it throws
    // (a damaged template, memory running out) is reported, the program goes on.
    if (valmis && !gTpAsiakirjanNimi.isEmpty() && fe_OnkoTiedosto(tekstiTiedosto_)) {
        Suojaa(758, QString(), QStringLiteral("cmndOK_Click"), [&] {
            // The document is filled from its template by the program itself; no word processor is needed.
            if (OnToiminto(QStringLiteral("TaytaTpWordPohja")))
                SuoritaToiminto(QStringLiteral("TaytaTpWordPohja"), tekstiTiedosto_);
            else
                MsgBox(QStringLiteral("Wordia ei havaittu.\nTilinpäätöksen muodostamiseen tarvitaan Word.\nAvaa tiedosto ") +
                           fe_eiext(gTpAsiakirjanNimi) + QStringLiteral(".lhd") +
                           QStringLiteral(" Tamlor tilinpäätösmuodostimella (kelvio.exe) sellaisessa koneessa, joss on Word"),
                       vbOKOnly, QStringLiteral("Wordia ei havaittu"));
        });
    }
    // Emptied whether or not a document was made, so the next listing does not take this one's
    // names.
    gTpAsiakirjaPohja.clear();
    gTpAsiakirjanNimi.clear();
}

void formTpVertailu::cmndPeruuta_Click()
{
    Suojaa(759, QString(), QStringLiteral("cmndPeruuta_Click"), [&] { Peru(); });
}

void formTpVertailu::cmdLueMaarittely_Click()
{
    Suojaa(1167, QStringLiteral("formTpVertailu"), QStringLiteral("cmdLueMaarittely_Click"),
           [&] {
               se_LueMaarittely(this, QStringLiteral("tp_"));
               // A loaded definition brings its own paths, so they go through the same screening
               // as those restored by the constructor.
               HylkaaVieraatAsiakirjapolut();
           });
}

void formTpVertailu::HylkaaVieraatAsiakirjapolut()
{
    // The settings are the company's data, written by whoever may open it:
    // a template or output elsewhere is taken as empty (tallennetutpolut.h).
    TyhjennaVieraatPolut(gYritysKansio, {{txtTpPohja, TallennetunPolunKaytto::Luku},
                                         {txtTpNimelle, TallennetunPolunKaytto::Kirjoitus}});
}

void formTpVertailu::cmdTallennaMaarittely_Click()
{
    // The "tp_" here has to stay the same as in cmdLueMaarittely_Click, so that loading looks for
    // the definitions saved from this window.
    Suojaa(1168, QStringLiteral("formTpVertailu"), QStringLiteral("cmdTallennaMaarittely_Click"),
           [&] { se_TallennaMaarittely(this, QStringLiteral("tp_")); });
}
