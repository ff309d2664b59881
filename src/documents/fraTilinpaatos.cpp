/*
 * Builds the document frame of the comparison window and works its buttons: balances picked from
 * two periods' databases, dividend sums, signatories' titles, the template and target paths, and a
 * switch between values and variables. The path and period fields belong to formTpVertailu and are
 * just placed here; the other fields are created in the frame. Field texts travel as a map from
 * control name to text: Kentat reads it, PoimiSaldot or VaihdaArvotJaMuuttujat changes it, and
 * AsetaKentat writes it back. The switch keeps its state between clicks in tila_ and talteen_.
 * Button clicks run inside Suojaa, while clicks on the title labels come through eventFilter.
 */
#include "documents/fraTilinpaatos.h"

#include "company/tallennetutpolut.h"
#include "company/yritysovi.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "common/tiedostovalinnat.h"
#include "common/ulkoisetohjelmat.h"
#include "output/rstiedostot.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/db/virhe.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/vuorovaikutus.h"
#include "statements/tpvertailu.h"
#include "platform/system/tyotiedostot.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The tag is the name without the index, so the fields of an indexed row, such as
// txtAllekirjoittaja, share one tag and are told apart by their index.
QLineEdit* DokKentta(QWidget* sailio, const QString& nimi, int indeksi = -1)
{
    auto* k = LuoKontrolli<QLineEdit>(sailio, nimi, indeksi);
    // The document fields are kept by their tags as well ("tptulos.oma").
    AsetaKontrollinTag(k, nimi);
    return k;
}

// Without `nimi` this is a plain label for a fixed caption. A label that the class changes later
// needs a name and, in a row of them, an index.
QLabel* Otsikko(QWidget* sailio, const QString& teksti, const char* nimi = nullptr, int indeksi = -1)
{
    auto* l = nimi ? LuoKontrolli<QLabel>(sailio, QString::fromLatin1(nimi), indeksi) : new QLabel(sailio);
    l->setText(teksti);
    return l;
}

// The name is more than a label for the button: the constructor finds some of these buttons again
// by it.
QPushButton* Nappi(QWidget* sailio, const char* nimi, const QString& teksti)
{
    auto* n = LuoKontrolli<QPushButton>(sailio, QString::fromLatin1(nimi));
    n->setText(teksti);
    return n;
}

// Used both when the button is made and when the switch goes back, so the two captions stay the
// same.
const QString kNaytaMuuttujat = QStringLiteral("Näytä muuttujat");
// What a text box takes besides its text: its frame and inner margins.
constexpr int kKentanReunat = 20;

}  // namespace

// The controller is a child of the frame, which deletes it, so it is not freed here. Both returned
// functions hold the bare pointer and may be called while the frame lives. The first tells whether
// the variables are showing, the second flips the switch; it calls the handler directly, without
// Suojaa, so an exception reaches the caller.
TpAsiakirjaKehys fraTilinpaatos::Tee(formTpVertailu& ikkuna, QGroupBox& kehys)
{
    auto* f = new fraTilinpaatos(ikkuna, kehys);
    return {[f] { return f->MuuttujaTila() == 1; }, [f] { f->cmdNaytaMuuttujat_Click(); }};
}

// The frame is the QObject parent and both arguments are kept as references, so the window has to
// outlive this object. The window's own fields must exist before this runs, since they are placed
// in the layouts below.
fraTilinpaatos::fraTilinpaatos(formTpVertailu& ikkuna, QGroupBox& kehys)
    : QObject(&kehys), ikkuna_(ikkuna), kehys_(kehys)
{
    setObjectName(QStringLiteral("fraTilinpaatosOhjain"));
    QWidget* k = &kehys;
    auto* a = new QHBoxLayout(k);

    // Left: the paths and the period's fields.
    auto* vasen = new QGridLayout;
    // The next free row of the left grid. rivi moves it on, and so do the blocks laid by hand,
    // which keeps the rows in the order of the code.
    int r = 0;
    auto rivi = [&](const QString& otsikko, QWidget* w, QWidget* lisa = nullptr, QWidget* lisa2 = nullptr) {
        vasen->addWidget(Otsikko(k, otsikko), r, 0);
        vasen->addWidget(w, r, 1);
        if (lisa) vasen->addWidget(lisa, r, 2);
        if (lisa2) vasen->addWidget(lisa2, r, 3);
        ++r;
    };
    // The field is the window's own; being laid out here makes the frame its parent widget. The
    // buttons are created inside the call with no variable, so they are looked up by name at the
    // end of the constructor.
    rivi(QStringLiteral("Pohjaksi otetaan"), ikkuna.txtTpPohja, Nappi(k, "cmdSelaaTpPohja", QStringLiteral("Selaa")),
         Nappi(k, "cmdMuokkaaTpPohjaa", QStringLiteral("Muokkaa")));
    rivi(QStringLiteral("Tallennetaan nimelle"), ikkuna.txtTpNimelle, Nappi(k, "cmdSelaaTpNimelle", QStringLiteral("Selaa")));
    rivi(QStringLiteral("Tilikausi"), ikkuna.txtTilikausi);
    rivi(QStringLiteral("edellinen tilikausi"), ikkuna.txtTilikausied);
    rivi(QStringLiteral("Tase pvm"), ikkuna.txtTasePvm);
    rivi(QStringLiteral("ed. tase pvm"), ikkuna.txtTasePvmEd);
    {
        auto* kausi = new QHBoxLayout;
        kausi->addWidget(ikkuna.txtTilikAlkaa);
        kausi->addWidget(Otsikko(k, QStringLiteral("-")));
        kausi->addWidget(ikkuna.txtTilikPaattyy);
        vasen->addWidget(Otsikko(k, QStringLiteral("Tilikausi (p.k. - pp.kk.)")), r, 0);
        // Stands in for rivi, which takes a single widget for column 1. The caption is laid on row
        // r first, because r++ moves on once this call has its row.
        vasen->addLayout(kausi, r++, 1);
    }
    rivi(QStringLiteral("Tilinpäätös on säilytettävä"), ikkuna.txtTpSailytettava, Otsikko(k, QStringLiteral("asti")));
    rivi(QStringLiteral("Tositeaineisto on säilytettävä"), ikkuna.txtTositteetSailytettava,
         Otsikko(k, QStringLiteral("asti")));
    rivi(QStringLiteral("Tilinpäätöksen laati"), DokKentta(k, QStringLiteral("txtLaati")));

    // The equity changes, this period and the previous one.
    auto* oma = new QGroupBox(QStringLiteral("Oman pääoman muutokset"), k);
    auto* og = new QGridLayout(oma);
    og->addWidget(Otsikko(oma, QStringLiteral("tämä tilikausi")), 0, 1);
    og->addWidget(Otsikko(oma, QStringLiteral("edellinen tilikausi")), 0, 2);
    // The control's name and its caption. The name serves both periods: "txtTilikaudenVoitto" is
    // this period's field and "txtTilikaudenVoittoEd" the previous one's, with the same "Ed" that
    // cmdPoimiSaldot_Click gives to PoimiSaldot. The captions have letters outside ASCII and are
    // read as UTF-8.
    const char* const omat[][2] = {{"txtOsakepaaomaAlussa", "osakepääoma alussa"},
                                   {"txtOsakepaaomaLopussa", "osakepääoma lopussa"},
                                   {"txtSidottuOmaPaaomaYhteensa", "sidottu oma po yhteensä"},
                                   {"txtEdellistenTilikausienVoittoAlussa", "ed.tiilikausien voitto alussa"},
                                   {"txtOsingonjakoTilikaudella", "osingonjako tilikaudella"},
                                   {"txtEdellistenTilikausienVoittoLopussa", "ed.tiilikausien voitto lopussa"},
                                   {"txtTilikaudenVoitto", "tilikauden voitto/tappio"},
                                   {"txtVapaaOmaPaaomaYhteensa", "Vapaa oma po yhteensä"},
                                   {"txtOmaPaaomaYhteensa", "oma pääoma yhteensä"}};
    // Row 0 holds the two period headings.
    int o = 1;
    for (const auto& m : omat) {
        og->addWidget(Otsikko(oma, QString::fromUtf8(m[1])), o, 0);
        og->addWidget(DokKentta(oma, QString::fromLatin1(m[0])), o, 1);
        og->addWidget(DokKentta(oma, QString::fromLatin1(m[0]) + QStringLiteral("Ed")), o, 2);
        ++o;
    }
    auto* poimi = Nappi(oma, "cmdPoimiSaldot", QStringLiteral("Poimi saldot"));
    og->addWidget(poimi, o++, 1);

    // The dividends.
    auto* osinko = new QGridLayout;
    txtOsinkoPerOsake = DokKentta(k, QStringLiteral("txtOsinkoPerOsake"));
    txtOsakkeitaKpl = DokKentta(k, QStringLiteral("txtOsakkeitaKpl"));
    txtOsinkoYhteensa = DokKentta(k, QStringLiteral("txtOsinkoYhteensa"));
    osinko->addWidget(Otsikko(k, QStringLiteral("osingonjako per osake")), 0, 0);
    osinko->addWidget(txtOsinkoPerOsake, 0, 1);
    auto* perOsake = Nappi(k, "cmdLaskeOsinkoPerOsake", QStringLiteral("<<= laske osinko per osake"));
    osinko->addWidget(perOsake, 0, 2);
    osinko->addWidget(Otsikko(k, QStringLiteral("osakkeita kpl")), 1, 0);
    osinko->addWidget(txtOsakkeitaKpl, 1, 1);
    osinko->addWidget(Otsikko(k, QStringLiteral("osinko yhteensä")), 2, 0);
    osinko->addWidget(txtOsinkoYhteensa, 2, 1);
    auto* yht = Nappi(k, "cmdLaskeOsinkoYht", QStringLiteral("<<= laske osinko yhteensä"));
    osinko->addWidget(yht, 2, 2);
    osinko->addWidget(Otsikko(k, QStringLiteral("osinko nostettavissa")), 3, 0);
    osinko->addWidget(DokKentta(k, QStringLiteral("txtNostetavissa")), 3, 1);
    // Spans columns 0 to 3, the ones rivi can fill. After r++ the counter points at the first
    // unused row, which gets the stretch, so spare height gathers below the fields and not between
    // them.
    vasen->addLayout(osinko, r++, 0, 1, 4);
    vasen->setRowStretch(r, 1);
    // Two columns, so the frame fits the width of a 1024 × 768 screen: the
    // paths, the period and the equity on the left, the signatures and the
    // accounts on the right.
    auto* vasenPino = new QVBoxLayout;
    vasenPino->addLayout(vasen);
    vasenPino->addWidget(oma);
    vasenPino->addStretch();
    a->addLayout(vasenPino);
    // Each period field as wide as what it holds, so it shows its value whole.
    const std::pair<QLineEdit*, const char*> mallit[] = {
        {ikkuna.txtTilikausi, "31.12. - 31.12.2027"}, {ikkuna.txtTilikausied, "31.12. - 31.12.2027"},
        {ikkuna.txtTasePvm, "31.12.2027"},           {ikkuna.txtTasePvmEd, "31.12.2027"},
        {ikkuna.txtTilikAlkaa, "31.12."},            {ikkuna.txtTilikPaattyy, "31.12."},
        {ikkuna.txtTpSailytettava, "31.12.2037"},    {ikkuna.txtTositteetSailytettava, "31.12.2037"}};
    // Measured in the field's own font: a sample 70 pixels wide gives a minimum of 70 + 20 = 90.
    // The layout may still make the field wider.
    for (const auto& [kentta, malli] : mallit)
        kentta->setMinimumWidth(kentta->fontMetrics().horizontalAdvance(QString::fromLatin1(malli)) + kKentanReunat);

    // Right: the signatories, the auditor, the accounts of the pick-up and the hints.
    auto* oikea = new QVBoxLayout;
    // Kept in a member because Kentat and AsetaKentat carry its text along with the fields, though
    // it is a label.
    lblTpAllekirjoittajat = Otsikko(k, QStringLiteral("Tilinpäätöksen allekirjoittajat"), "lblTpAllekirjoittajat");
    oikea->addWidget(lblTpAllekirjoittajat);
    auto* ag = new QGridLayout;
    ag->addWidget(Otsikko(k, QStringLiteral("Tilinpäätöksen allekirjoituspaikka ja -aika")), 0, 0, 1, 2);
    auto* paikka = DokKentta(k, QStringLiteral("txtAllekirjoitusPaikkaJaAika"));
    // A starting text with a variable in it. AsetaKentat replaces it when its map has a text for
    // this field.
    paikka->setText(QStringLiteral("{{Kotipaikka}}  ___.___.________"));
    ag->addWidget(paikka, 0, 2, 1, 2);
    // The index runs from 0 and the caption from 1: index 0 is "Nimi 1" on grid row 1, below the
    // place and time on row 0. Index 7 lands on row 8, so the auditor's fields begin on row 9. A
    // change in the number of rows has to move those too, along with the array sizes and the loop
    // in eventFilter.
    for (int i = 0; i < 8; ++i) {
        ag->addWidget(Otsikko(k, QStringLiteral("Nimi %1").arg(i + 1)), 1 + i, 0);
        txtAllekirjoittaja[size_t(i)] = DokKentta(k, QStringLiteral("txtAllekirjoittaja"), i);
        ag->addWidget(txtAllekirjoittaja[size_t(i)], 1 + i, 1);
        auto* asema = Otsikko(k, QStringLiteral("asema"), "lblAllekirjoittajanAsema", i);
        asema->setCursor(Qt::PointingHandCursor);
        asema->setToolTip(QStringLiteral("Napsauta: Toimitusjohtaja, Hallituksen puheenjohtaja, jäsen, varajäsen"));
        // A plain QLabel has no clicked signal, so its mouse events are sent to eventFilter, which
        // knows the label by the pointer stored on the next line.
        asema->installEventFilter(this);
        lblAllekirjoittajanAsema[size_t(i)] = asema;
        ag->addWidget(asema, 1 + i, 2);
        txtAllekirjoittajanAsema[size_t(i)] = DokKentta(k, QStringLiteral("txtAllekirjoittajanAsema"), i);
        ag->addWidget(txtAllekirjoittajanAsema[size_t(i)], 1 + i, 3);
    }
    ag->addWidget(Otsikko(k, QStringLiteral("Tilinpäätösmerkinnän allekirjoituspaikka ja -aika")), 9, 0, 1, 2);
    ag->addWidget(DokKentta(k, QStringLiteral("txtTilintarkastuksenPaikkaJaAika")), 9, 2, 1, 2);
    ag->addWidget(Otsikko(k, QStringLiteral("Tilintarkastaja")), 10, 0);
    ag->addWidget(DokKentta(k, QStringLiteral("txtTilintarkastaja")), 10, 1);
    ag->addWidget(Otsikko(k, QStringLiteral("pätevyys")), 10, 2);
    ag->addWidget(DokKentta(k, QStringLiteral("txtTilintarkastajanPatevyys")), 10, 3);
    oikea->addLayout(ag);

    auto* tilit = LuoKontrolli<QGroupBox>(k, QStringLiteral("fraTpTili"));
    tilit->setTitle(QStringLiteral("Tilinumerot saldojen poimintaan"));
    auto* tg = new QGridLayout(tilit);
    // Lays one account row and hands the new field and name label back through the reference
    // parameters into the members given in the call. The number is a starting value: Tilit reads
    // the field anew at each use. The label shows a placeholder until cmdPoimiTilienNimet_Click
    // fills it.
    auto tili = [&](int rivi, const char* nimi, const char* lnimi, const char* otsikko, const char* oletus,
                    QLineEdit*& kentta, QLabel*& nimiOtsikko) {
        tg->addWidget(Otsikko(tilit, QString::fromUtf8(otsikko)), rivi, 0);
        kentta = LuoKontrolli<QLineEdit>(tilit, QString::fromLatin1(nimi));
        kentta->setText(QString::fromLatin1(oletus));
        kentta->setMaximumWidth(90);
        tg->addWidget(kentta, rivi, 1);
        nimiOtsikko = Otsikko(tilit, QStringLiteral("(tilin nimi)"), lnimi);
        tg->addWidget(nimiOtsikko, rivi, 2);
    };
    tili(0, "txtOsakePaaomaTili", "lblOsakePaaomaTili", "Osakepääoma", "2000", txtOsakePaaomaTili, lblOsakePaaomaTili);
    tili(1, "txtEdTilikTulosTili", "lblEdTilikTulosTili", "ed.tilikausien tulos", "2020", txtEdTilikTulosTili,
         lblEdTilikTulosTili);
    tili(2, "txtOsingonjakotili", "lblOsingonjakotili", "osingonjakotili", "2021", txtOsingonjakotili,
         lblOsingonjakotili);
    tili(3, "txtSuurinTaseenTili", "lblSuurinTaseenTili", "Suurin taseen tili", "2999", txtSuurinTaseenTili,
         lblSuurinTaseenTili);
    auto* tnapit = new QHBoxLayout;
    auto* poimi2 = Nappi(tilit, "cmdPoimiSaldot2", QStringLiteral("Poimi saldot"));
    auto* nimet = Nappi(tilit, "cmdPoimiTilienNimet", QStringLiteral("Poimi tilien nimet"));
    auto* kartta = Nappi(tilit, "cmdNaytaTilikartta", QStringLiteral("Näyta tilikartta"));
    tnapit->addWidget(poimi2);
    tnapit->addWidget(nimet);
    tnapit->addWidget(kartta);
    tg->addLayout(tnapit, 4, 0, 1, 3);
    oikea->addWidget(tilit);

    cmdNaytaMuuttujat = Nappi(k, "cmdNaytaMuuttujat", kNaytaMuuttujat);
    oikea->addWidget(cmdNaytaMuuttujat);
    auto* vinkit = Otsikko(k,
                           QStringLiteral("Yrityksen perustiedoista: {{Nimi}}  {{Osoite}}  {{Paikka}}  {{Y-tunnus}}  "
                                          "{{Kotipaikka}}"),
                           "lblMuuttujavinkit");
    // Selectable, so a variable can be copied from the hint into a field or the template.
    vinkit->setTextInteractionFlags(Qt::TextSelectableByMouse);
    vinkit->setWordWrap(true);
    oikea->addWidget(vinkit);
    auto* tulosTase = Otsikko(k, QStringLiteral("Tuloslaskelma ja tase  {{tuloslaskelma}}  {{tase}}  {{tulostase}}"),
                              "lblTulosTaseVinkit");
    tulosTase->setTextInteractionFlags(Qt::TextSelectableByMouse);
    oikea->addWidget(tulosTase);
    oikea->addStretch();
    a->addLayout(oikea);

    // Ties a button to a handler and runs it inside Suojaa with a step number and name of its own.
    // The lambda outlives this call and keeps `nimi` as a bare pointer, so a string literal has to
    // be passed. With `this` as the context, the connection ends when the controller is deleted.
    auto sido = [this](QPushButton* n, void (fraTilinpaatos::*kasittelija)(), long vaihe, const char* nimi) {
        connect(n, &QPushButton::clicked, this, [this, kasittelija, vaihe, nimi] {
            Suojaa(vaihe, QStringLiteral("fraTilinpaatos"), QString::fromLatin1(nimi), [&] { (this->*kasittelija)(); });
        });
    };
    sido(poimi, &fraTilinpaatos::cmdPoimiSaldot_Click, 240101, "cmdPoimiSaldot_Click");
    sido(poimi2, &fraTilinpaatos::cmdPoimiSaldot2_Click, 240102, "cmdPoimiSaldot2_Click");
    sido(nimet, &fraTilinpaatos::cmdPoimiTilienNimet_Click, 240103, "cmdPoimiTilienNimet_Click");
    sido(kartta, &fraTilinpaatos::cmdNaytaTilikartta_Click, 240104, "cmdNaytaTilikartta_Click");
    sido(cmdNaytaMuuttujat, &fraTilinpaatos::cmdNaytaMuuttujat_Click, 240105, "cmdNaytaMuuttujat_Click");
    sido(perOsake, &fraTilinpaatos::cmdLaskeOsinkoPerOsake_Click, 240106, "cmdLaskeOsinkoPerOsake_Click");
    sido(yht, &fraTilinpaatos::cmdLaskeOsinkoYht_Click, 240107, "cmdLaskeOsinkoYht_Click");
    // The name has to match the one given to Nappi above. findChild returns null for a name it
    // does not find, and the button would then do nothing when clicked.
    sido(kehys.findChild<QPushButton*>(QStringLiteral("cmdSelaaTpPohja")), &fraTilinpaatos::cmdSelaaTpPohja_Click,
         240108, "cmdSelaaTpPohja_Click");
    sido(kehys.findChild<QPushButton*>(QStringLiteral("cmdSelaaTpNimelle")), &fraTilinpaatos::cmdSelaaTpNimelle_Click,
         240109, "cmdSelaaTpNimelle_Click");
    sido(kehys.findChild<QPushButton*>(QStringLiteral("cmdMuokkaaTpPohjaa")),
         &fraTilinpaatos::cmdMuokkaaTpPohjaa_Click, 240110, "cmdMuokkaaTpPohjaa_Click");
}

// Acts on the release of any mouse button over a title label and returns true, so the label itself
// does not get the event. Everything else goes on to the base class.
bool fraTilinpaatos::eventFilter(QObject* olio, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease)
        for (int i = 0; i < 8; ++i)
            if (olio == lblAllekirjoittajanAsema[size_t(i)]) {
                lblAllekirjoittajanAsema_Click(i);
                return true;
            }
    return QObject::eventFilter(olio, e);
}

// A copy of the texts as they stand, keyed by KontrollinNimi. AsetaKentat looks the fields up by
// the same key, so a map from here can be changed and written straight back.
QMap<QString, QString> fraTilinpaatos::Kentat() const
{
    QMap<QString, QString> k;
    for (const KontrolliTieto& t : Kontrollit(&kehys_))
        if (t.laji == KontrolliLaji::Tekstikentta) k[KontrollinNimi(t.olio)] = Teksti(t.olio);
    k[QStringLiteral("lblTpAllekirjoittajat")] = lblTpAllekirjoittajat->text();
    return k;
}

// A field with no entry in the map keeps its text, so a map with a few names in it will do.
void fraTilinpaatos::AsetaKentat(const QMap<QString, QString>& kentat)
{
    for (const KontrolliTieto& t : Kontrollit(&kehys_)) {
        if (t.laji != KontrolliLaji::Tekstikentta) continue;
        const auto i = kentat.constFind(KontrollinNimi(t.olio));
        // An equal text is not set again, so a field that did not change is left alone.
        if (i != kentat.cend() && Teksti(t.olio) != *i) AsetaTeksti(t.olio, *i);
    }
    // The present text is the fallback, so a map without the heading does not empty it.
    lblTpAllekirjoittajat->setText(kentat.value(QStringLiteral("lblTpAllekirjoittajat"), lblTpAllekirjoittajat->text()));
}

// The values go in by position, in the order of TpSaldotilit's members. Two of them swapped would
// still compile and would pick the balances from the wrong accounts.
TpSaldotilit fraTilinpaatos::Tilit() const
{
    return {txtOsakePaaomaTili->text(), txtEdTilikTulosTili->text(), txtOsingonjakotili->text(),
            txtSuurinTaseenTili->text()};
}

// `i` picks the period list, 0 for this period and 1 for the previous. The chosen name is looked
// up in gVertailuKaudet and that period's database is opened and handed to the caller. On failure
// the user has already been told when null comes back, so the callers just return.
std::unique_ptr<Tietokanta> fraTilinpaatos::KaudenKanta(int i)
{
    const QString nimi = ikkuna_.listTilikausi[size_t(i)]->currentText();
    for (const VertailuKausi& k : gVertailuKaudet) {
        // An empty choice matches no entry, not even one with an empty name, and so ends in the
        // message.
        if (nimi.isEmpty() || k.nimi != nimi) continue;
        try {
            return Tietokanta::Avaa(k.polku, true);
        } catch (const Virhe&) {
            // A database that does not open ends the search and gives the same message as an
            // unknown period; a later entry of the same name is not tried. Exceptions of other
            // types pass through to the caller.
            break;
        }
    }
    MsgBox(QStringLiteral("Tilikautta ei löydy: ") + nimi, vbExclamation);
    return nullptr;
}

void fraTilinpaatos::cmdPoimiSaldot_Click()
{
    // Both periods are found before any field changes.
    std::unique_ptr<Tietokanta> tama = KaudenKanta(0);
    if (!tama) return;
    std::unique_ptr<Tietokanta> edellinen = KaudenKanta(1);
    if (!edellinen) return;
    // Both pick-ups write into one map, kept apart by the suffix: none for this period, "Ed" for
    // the previous. The fields are set once at the end, so an exception in either pick-up leaves
    // them as they were.
    QMap<QString, QString> k = Kentat();
    PoimiSaldot(*tama, Tilit(), k, QString());
    PoimiSaldot(*edellinen, Tilit(), k, QStringLiteral("Ed"));
    AsetaKentat(k);
}

// Reads the names from this period's database alone, with the account numbers now in the boxes.
// The names go to the labels beside them and are not part of what Kentat returns.
void fraTilinpaatos::cmdPoimiTilienNimet_Click()
{
    std::unique_ptr<Tietokanta> db = KaudenKanta(0);
    if (!db) return;
    const TpTilienNimet n = PoimiTilienNimet(*db, Tilit());
    lblOsakePaaomaTili->setText(n.osakepaaoma);
    lblEdTilikTulosTili->setText(n.edTulos);
    lblOsingonjakotili->setText(n.osingonjako);
    // This name is optional; when there is none, the label keeps the text it had.
    if (n.suurinTase) lblSuurinTaseenTili->setText(*n.suurinTase);
}

void fraTilinpaatos::cmdNaytaTilikartta_Click()
{
    std::unique_ptr<Tietokanta> db = KaudenKanta(0);
    if (!db) return;
    // rs reads through db, which is declared first and so destroyed last.
    Tietue rs(*db, QStringLiteral("SELECT Tilinumero, Tilinnimi FROM Tilikartta"), TietueTyyppi::Snapshot);
    OmaValiaikainen tyo = UusiTyotiedosto(gTyoKansio, QStringLiteral("~tilikartta.txt"));
    se_RsRuudulleMuistioonTab(rs, tyo.Polku());
    // Gives the temporary file to a keeper that lasts longer than this method, since the text
    // viewer may still have it open after the return.
    PidaTyotiedosto(std::move(tyo));
}

// The texts are read first, swapped with the ones kept in talteen_, and written back. tila_ is 1
// while the variables are showing.
void fraTilinpaatos::cmdNaytaMuuttujat_Click()
{
    QMap<QString, QString> k = Kentat();
    VaihdaArvotJaMuuttujat(k, talteen_, tila_);
    AsetaKentat(k);
    // Chosen from the state after the swap, so the caption tells what the next click does.
    cmdNaytaMuuttujat->setText(tila_ == 1 ? QStringLiteral("Palauta arvot muuttujien tilalle") : kNaytaMuuttujat);
}

void fraTilinpaatos::cmdLaskeOsinkoPerOsake_Click()
{
    const std::optional<QString> per = OsinkoPerOsake(txtOsinkoYhteensa->text(), txtOsakkeitaKpl->text());
    // No result is taken to mean a missing share count: the user is told, the cursor goes to that
    // box, and the dividend per share keeps its old value.
    if (!per) {
        MsgBox(QStringLiteral("Syötä osakkeiden kappalemäärä"), vbOKOnly);
        txtOsakkeitaKpl->setFocus();
        return;
    }
    txtOsinkoPerOsake->setText(*per);
}

void fraTilinpaatos::cmdLaskeOsinkoYht_Click()
{
    // The other direction, from the dividend per share and the share count to the total.
    // OsinkoYhteensa returns a plain text and not an optional one, so there is no missing case to
    // handle here.
    txtOsinkoYhteensa->setText(OsinkoYhteensa(txtOsinkoPerOsake->text(), txtOsakkeitaKpl->text()));
}

void fraTilinpaatos::lblAllekirjoittajanAsema_Click(int i)
{
    QLineEdit* asema = txtAllekirjoittajanAsema[size_t(i)];
    // The next title is worked out from the text now in the field, with no counter kept, so a
    // title typed by hand is where the next click starts.
    asema->setText(SeuraavaAsema(asema->text()));
}

void fraTilinpaatos::cmdSelaaTpPohja_Click()
{
    const QString p = fe_AvaaTiedosto(QStringLiteral("?") + ikkuna_.txtTpPohja->text(),
                                      QStringLiteral("Valitse tilinpäätöspohja"), QString(),
                                      QStringLiteral("Tekstiasiakirjat (*.odt)|*.odt|Kaikki tiedostot (*.*)|*.*"));
    // An empty answer means no file was chosen, and the template stays as it was.
    if (p.isEmpty()) return;
    // Kept in the company's settings: a template of this company or a shared one.
    if (const QString este = TallennetunPolunEste(gYritysKansio, p, TallennetunPolunKaytto::Luku); !este.isEmpty()) {
        MsgBox(KielelleRuu(este), vbExclamation);
        return;
    }
    ikkuna_.txtTpPohja->setText(p);
}

void fraTilinpaatos::cmdSelaaTpNimelle_Click()
{
    const QString p = fe_TallennaNimella(QStringLiteral("?") + ikkuna_.txtTpNimelle->text(),
                                         QStringLiteral("Tallennetaan tilinpäätös nimelle"),
                                         QStringLiteral("Tekstiasiakirjat"), QStringLiteral("odt"));
    if (p.isEmpty()) return;
    // Checked for writing, unlike the template, which is checked for reading: the finished
    // statement is saved to this path. A refused path does not reach the field.
    if (const QString este = TallennetunPolunEste(gYritysKansio, p, TallennetunPolunKaytto::Kirjoitus); !este.isEmpty()) {
        MsgBox(KielelleRuu(este), vbExclamation);
        return;
    }
    ikkuna_.txtTpNimelle->setText(p);
}

void fraTilinpaatos::cmdMuokkaaTpPohjaa_Click()
{
    const QString pohja = ikkuna_.txtTpPohja->text();
    // Checked here too, because the field may hold a path that did not come through
    // cmdSelaaTpPohja_Click. The check comes before the file is handed to the desktop's program.
    if (const QString este = TallennetunPolunEste(gYritysKansio, pohja, TallennetunPolunKaytto::Luku); !este.isEmpty()) {
        MsgBox(KielelleRuu(este), vbExclamation);
        return;
    }
    fe_AvaaOletusohjelmalla(pohja);
}
