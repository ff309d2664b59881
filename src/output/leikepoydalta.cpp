/*
 * Pastes TAB-separated clipboard text into a recordset, as new records or over existing ones. The
 * public functions at the end differ only in the mode and flags they pass to Liita, which asks if
 * told to, reads the clipboard and runs the paste in one transaction, so a failure leaves no rows.
 * LiitaTekstiTietueeseen walks the text character by character: a TAB ends a field, CR LF ends a
 * row, and the rules of the mode decide the rest. The stage and row numbers it keeps along the way
 * end up in the log and in the error message.
 */
#include "output/leikepoydalta.h"

#include "common/globals.h"
#include "common/kielto.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"

#include <QDate>
#include <cmath>
#include <limits>
#include <new>
#include <optional>

namespace {

const QString kKysymys = QStringLiteral("Haluatko tuoda leikepöydältä aineistoa kortiston jatkeeksi?");
const QString kKysymysOtsikko = QStringLiteral("Leikepöydältä liittäminen");
const QString kTositenumeroKysymys = QStringLiteral("Mikä tositenumero annetaan leikepöydältä tuoduille?");
const QString kEiOnnistuOtsikko = QStringLiteral("Liittäminen ei onnistu");

// What sets the forms apart.
struct Saannot {
    bool uusiTietue = true;         // a row adds a record (else edits the current one)
    bool valmistelu = false;        // trimming, end removal, title row, voucher number
    bool otsikkoEnsin = false;      // the title row is dropped before anything else
    int pituusraja = 0;             // a longer text is cut to this many characters (0 none)
    bool laskuritOhi = false;       // counter fields are passed over
    bool luvutYleisval = false;     // whole-number fields read like amounts
    bool kymmenenKenttaa = false;   // the journal's ten-field rule
    bool viimeinenEiAloita = false; // a line end as the last character begins no row
    int kohdeAlku = 0;              // row field n goes to recordset field kohdeAlku + n
    int kenttiaEnintaan = -1;       // fields of a row that are used (-1 all)
    bool loppuunPysahtyy = false;   // editing stops quietly after the last record
    bool nimikkeeseen = false;      // the whole row into the field Nimike
};

// The ten-field rule depends on gPvkTuontiKaynnissa at the time of the call, so the same mode can
// act differently from one paste to the next.
Saannot SaannotTavalle(Liitostapa tapa)
{
    Saannot s;
    switch (tapa) {
    case Liitostapa::Jatkeeksi:
        s.valmistelu = true;
        s.kymmenenKenttaa = gPvkTuontiKaynnissa != 0;
        break;
    case Liitostapa::Paallekirjoittaen:
        s.uusiTietue = false;
        s.valmistelu = true;
        s.otsikkoEnsin = true;
        s.kymmenenKenttaa = gPvkTuontiKaynnissa != 0;
        break;
    case Liitostapa::Kortistoon:
        s.laskuritOhi = true;
        s.luvutYleisval = true;
        s.viimeinenEiAloita = true;
        break;
    case Liitostapa::Tasaus:
        s.uusiTietue = false;
        s.pituusraja = 32736;
        s.luvutYleisval = true;
        s.kohdeAlku = 2;
        s.kenttiaEnintaan = 4;
        s.loppuunPysahtyy = true;
        break;
    case Liitostapa::Nimikkeeseen:
        s.pituusraja = 32767;
        s.nimikkeeseen = true;
        break;
    }
    return s;
}

QString PoistaOtsikkorivi(const QString& t)
{
    // The test is on the exact start of the text, capitals included. A title with no line feed
    // after it is left in place.
    if (!t.startsWith(QLatin1String("Tositenumero"))) return t;
    const qsizetype lf = t.indexOf(QLatin1Char('\n'));
    return lf < 0 ? t : t.mid(lf + 1);
}

QString TrimmaaValit(const QString& t)
{
    // Only blanks are stripped, not TABs: a TAB at either end marks an empty field, and losing one
    // at the start would shift the first row's columns.
    qsizetype a = 0, b = t.size();
    while (a < b && t[a] == QLatin1Char(' ')) ++a;
    while (b > a && t[b - 1] == QLatin1Char(' ')) --b;
    return t.mid(a, b - a);
}

qint64 Kokonaisluvuksi(double arvo, qint64 alaraja, qint64 ylaraja)
{
    // Halves round away from zero, and the range is tested after rounding: for an upper limit of
    // 32767, 32767.4 is stored as 32767 while 32767.5 becomes 32768 and throws. The test must come
    // before the cast, which is undefined for a value that does not fit.
    const double r = std::round(arvo);
    if (!std::isfinite(r) || r < double(alaraja) || r > double(ylaraja))
        throw Virhe(virhe::Ylivuoto, QStringLiteral("Ylivuoto: luku %1 ei mahdu kenttään.").arg(LukuTekstina(arvo)));
    return qint64(r);
}

// Stores one field's text by the field's type; the stage tells the type.
void TallennaKentta(Tietue& rs, int i, const QString& teksti, const Saannot& s, int& vaihe)
{
    // The stage is the caller's variable and is set before each conversion, so when one throws the
    // log still shows which kind of field it was.
    const Kentta k = rs.KentanTiedot(i);
    vaihe = 25;
    switch (k.tyyppi) {
    case Kenttatyyppi::Double:
        vaihe = 26;
        rs.AsetaArvo(i, YleisvalTaiVirhe(teksti));
        break;
    case Kenttatyyppi::Integer:
        vaihe = 27;
        // The two ways of reading the text meet in the same range check, here that of a signed
        // 16-bit number.
        rs.AsetaArvo(i, Kokonaisluvuksi(s.luvutYleisval ? YleisvalTaiVirhe(teksti) : Val(teksti), -32768, 32767));
        break;
    case Kenttatyyppi::Long:
        vaihe = 28;
        rs.AsetaArvo(i, Kokonaisluvuksi(s.luvutYleisval ? YleisvalTaiVirhe(teksti) : Val(teksti),
                                        std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
        break;
    case Kenttatyyppi::Paivays: {
        vaihe = 29;
        const auto paiva = PaivanNumero(teksti.trimmed());
        // Text that gives no day number is passed over without an error: a new record gets no date
        // from it, and an edited one keeps the date it had.
        if (paiva) {
            vaihe = 30;
            // Day 0 is 30.12.1899, so day 2 is 1.1.1900 and day 45292 is 1.1.2024.
            rs.AsetaArvo(i, QDate(1899, 12, 30).addDays(*paiva));
        }
        break;
    }
    case Kenttatyyppi::Teksti:
        vaihe = 31;
        // A size of 0 means no known limit, and the text goes in uncut.
        rs.AsetaArvo(i, k.koko > 0 ? teksti.left(k.koko) : teksti);
        break;
    case Kenttatyyppi::Muistio:
        vaihe = 32;
        rs.AsetaArvo(i, teksti);
        break;
    // A field of another type is not written, yet its column is used up, so the columns after it
    // keep their places.
    default:
        break;
    }
}

}  // namespace

// Returns the number of rows saved. It opens no transaction: rows saved before an exception stay
// unless the caller rolls them back. In the mode Paallekirjoittaen the recordset must already
// stand on the first record to be overwritten, as editing starts from the current one.
int LiitaTekstiTietueeseen(Tietue& rs, const QString& alkuperainen, Liitostapa tapa, bool paivakirjatila,
                           int* vaiheUlos, int* riviUlos)
{
    int vaiheSisainen = 0, riviSisainen = 0;
    // Bound to the caller's variables when given, so the last stage and row can be read even after
    // an exception.
    int& vaihe = vaiheUlos ? *vaiheUlos : vaiheSisainen;
    int& rivi = riviUlos ? *riviUlos : riviSisainen;
    const Saannot s = SaannotTavalle(tapa);
    rivi = 0;

    QString teksti = alkuperainen;
    if (s.pituusraja > 0 && teksti.size() > s.pituusraja) {
        vaihe = 3;
        teksti.truncate(s.pituusraja);
    }
    vaihe = 4;
    if (s.valmistelu) {
        if (s.otsikkoEnsin) teksti = PoistaOtsikkorivi(teksti);
        teksti = TrimmaaValit(teksti);
        // At most two characters go, which is one closing CR LF. Without this the final LF would
        // begin one more row.
        for (int kerta = 0; kerta < 2; ++kerta)
            if (teksti.endsWith(QLatin1Char('\r')) || teksti.endsWith(QLatin1Char('\n'))) teksti.chop(1);
        // Here the title is looked for after trimming, so blanks in front of it don't hide it.
        if (!s.otsikkoEnsin) teksti = PoistaOtsikkorivi(teksti);
    }
    // Journal mode: the first row's voucher number, or the user's answer.
    const QString v = teksti.section(QLatin1Char('\t'), 0, 0);
    // Judged once, from the first field of the whole text, and the verdict then holds for every
    // row.
    const bool vKelpaa = Val(v) != 0;
    QString vastaus = v;

    if (s.loppuunPysahtyy) {
        // With no records there is nothing to edit, so this returns before the cursor is moved.
        if (rs.RecordCount() == 0) return 0;
        rs.MoveFirst();
    }
    const int kenttia = rs.KenttienMaara();
    const int nimike = s.nimikkeeseen ? rs.KentanIndeksi(QStringLiteral("Nimike")) : -1;
    int nimikkeenKoko = 0;
    if (s.nimikkeeseen) {
        if (nimike < 0) throw Virhe(virhe::EiKokoelmassa, QStringLiteral("Kenttää Nimike ei ole."));
        const Kentta eka = rs.KentanTiedot(0);
        nimikkeenKoko = eka.tyyppi == Kenttatyyppi::Teksti ? eka.koko : rs.KentanTiedot(nimike).koko;
    }

    int tallennettu = 0;
    bool riviKesken = false;
    bool ohita = false;
    int paikka = 0;
    int paattyneita = 0;
    QString kentta;
    QString koko;  // the whole row without TABs (Nimike)

    // Closes the field collected so far and stores it if it has a target. In the mode Tasaus row
    // fields 0 to 3 go to recordset fields 2 to 5, and a fifth one is dropped.
    auto paataKentta = [&] {
        vaihe = 24;
        int kohde = s.kohdeAlku + paikka;
        const bool kaytossa = s.kenttiaEnintaan < 0 || paikka < s.kenttiaEnintaan;
        // The extra step moves the text on to the field after the counter and shifts the rest of
        // the row with it: if field 0 is a counter, the first text goes to field 1 and the second
        // to field 2.
        if (s.laskuritOhi && kohde < kenttia && rs.KentanTiedot(kohde).laskuri) {
            ++paikka;
            kohde = s.kohdeAlku + paikka;
        }
        if (kaytossa && kohde < kenttia) {
            // Only the first field of a row is replaced, and only when the first row brought no
            // usable voucher number.
            const bool korvaa = paivakirjatila && paikka == 0 && !vKelpaa;
            TallennaKentta(rs, kohde, korvaa ? vastaus : kentta, s, vaihe);
        }
        vaihe = 33;
        ++paikka;
        // Counts the fields of the text, while `paikka` also counts counters passed over; the
        // ten-field rule needs the former.
        ++paattyneita;
        kentta.clear();
    };

    vaihe = 6;
    const qsizetype n = teksti.size();
    for (qsizetype i = 0; i < n; ++i) {
        vaihe = 7;
        const QChar c = teksti[i];
        const bool viimeinen = i == n - 1;
        // Only the pair ends a row. A lone CR or LF is dropped, and the text on both sides of it
        // joins into one field.
        const bool crlf = c == QLatin1Char('\r') && i + 1 < n && teksti[i + 1] == QLatin1Char('\n');
        if (!riviKesken) {
            // After a CR LF the loop comes to the LF with no row open, so that LF begins the next
            // row and is then dropped. If it is also the last character, it would add an empty
            // record; the mode Kortistoon stops here instead.
            if (s.viimeinenEiAloita && viimeinen && (c == QLatin1Char('\r') || c == QLatin1Char('\n'))) break;
            // The question returns at each new row while the answer is empty or "0"; any other
            // answer serves all the rows that follow. Cancelling counts as an empty answer.
            if (paivakirjatila && !vKelpaa && (vastaus.isEmpty() || vastaus == QLatin1String("0"))) {
                bool peruttu = false;
                vastaus = InputBox(kTositenumeroKysymys, QString(), QString(), &peruttu);
                if (peruttu) vastaus.clear();
            }
            vaihe = 8;
            ++rivi;
            if (s.uusiTietue) {
                rs.AddNew();
            } else {
                // Reached when the text has more rows than there are records left. The mode Tasaus
                // leaves the loop after its last record and so doesn't come here.
                if (rs.Eof())
                    throw Virhe(virhe::EiNykyistaTietuetta,
                                QStringLiteral("Liitettäviä rivejä on enemmän kuin tietueita."));
                rs.Edit();
            }
            riviKesken = true;
            ohita = false;
            paikka = 0;
            paattyneita = 0;
            kentta.clear();
            koko.clear();
        }
        bool riviLoppuu = false;
        vaihe = 9;
        // The rest of an overlong row is skipped up to its CR LF, TABs included.
        if (ohita) {
            if (crlf) riviLoppuu = true;
        } else if (c == QLatin1Char('\t')) {
            vaihe = 11;
            // In the mode Nimikkeeseen a TAB only disappears: "A", TAB, "B" gives "AB".
            if (!s.nimikkeeseen) paataKentta();
        } else if (c == QLatin1Char('\r')) {
            vaihe = 12;
            if (crlf) {
                vaihe = 17;
                if (!s.nimikkeeseen) paataKentta();
                riviLoppuu = true;
            } else {
                vaihe = 18;
            }
        } else if (c == QLatin1Char('\n')) {
            vaihe = 19;
        } else {
            vaihe = 20;
            if (s.nimikkeeseen) koko += c;
            else kentta += c;
        }
        vaihe = 21;
        // The last character closes the row even without a line end. If it is a TAB, the field
        // before it has just been closed and an empty one follows, so "1", TAB, "2", TAB makes
        // three fields.
        if (viimeinen && !riviLoppuu) {
            vaihe = 22;
            if (!ohita && !s.nimikkeeseen) paataKentta();
            riviLoppuu = true;
        }
        vaihe = 23;
        // Set once the tenth field is closed by a TAB: of a row with twelve fields the first ten
        // are stored. The next row clears the flag.
        if (s.kymmenenKenttaa && !riviLoppuu && paattyneita >= 10) ohita = true;
        if (riviLoppuu) {
            vaihe = 35;
            if (s.nimikkeeseen)
                rs.AsetaArvo(nimike, nimikkeenKoko > 0 ? koko.left(nimikkeenKoko) : koko);
            // One Update matches each AddNew or Edit, and the row is counted only after it has
            // succeeded.
            rs.Update();
            ++tallennettu;
            riviKesken = false;
            vaihe = 36;
            if (!s.uusiTietue) {
                // Only editing moves on by itself; in the adding modes AddNew makes the next
                // record.
                rs.MoveNext();
                if (s.loppuunPysahtyy && rs.Eof()) break;
            }
        }
    }
    // Leaves the cursor on the last record, and does not move it if nothing was added.
    if (s.uusiTietue && tallennettu > 0) {
        vaihe = 37;
        rs.MoveLast();
    }
    vaihe = 38;
    return tallennettu;
}

namespace {

struct Lokitus {
    long askel;
    QString moduuli;
    QString rutiini;  // empty: "Rivillä:" + the stage
};

// Jatkeeksi and Kortistoon share the default, so their log entries carry the same step and module.
Lokitus LokitusTavalle(Liitostapa tapa)
{
    switch (tapa) {
    case Liitostapa::Paallekirjoittaen:
        return {2915, QStringLiteral("euro:se_RsLeikepoydaltaPaallekirjoittaen"), QString()};
    case Liitostapa::Nimikkeeseen:
        return {2115, QStringLiteral("euro:se_RsLeikepoydaltaNimikkeeseen"), QString()};
    case Liitostapa::Tasaus:
        return {2015, QStringLiteral("euro"), QStringLiteral("se_RsLeikepoydaltaTasaus")};
    default:
        return {2015, QStringLiteral("euro:se_RsLeikepoydalta"), QString()};
    }
}

// True only when at least one row was saved and committed. A "no" to the question, an empty
// clipboard, a text without rows and a failure all give false; only the failure shows a message.
bool Liita(Tietue& rs, Liitostapa tapa, bool kysy, bool paivakirjatila)
{
    if (kysy && MsgBox(kKysymys, vbYesNo + vbQuestion, kKysymysOtsikko) != vbYes) return false;
    const Lokitus loki = LokitusTavalle(tapa);
    int vaihe = 1;
    int rivi = 0;
    Tiimalasi tiimalasi;
    try {
        vaihe = 2;
        const QString teksti = LeikepoytaTeksti();
        vaihe = 5;
        if (teksti.isEmpty()) return false;
        // Held in an optional so that the handler below can end the transaction before it reads
        // the recordset again.
        std::optional<Tapahtuma> tx;
        tx.emplace(rs.tietokanta());
        try {
            const int n = LiitaTekstiTietueeseen(rs, teksti, tapa, paivakirjatila, &vaihe, &rivi);
            tx->Vahvista();
            return n > 0;
        } catch (...) {
            // Nothing of the paste stays: the rows written before the failure
            // go with the transaction, and the cursor forgets them too.
            tx.reset();
            // A failing Requery is swallowed so that the `throw` below passes on the error that
            // stopped the paste, not this later one.
            try {
                rs.Requery();
            } catch (...) {
            }
            throw;
        }
    } catch (const std::bad_alloc&) {
        MsgBox(QStringLiteral("Leikepöydällä oleva aineisto on liian pitkä liitettäväksi. Liitä aineisto pienemmissä "
                              "osissa."),
               vbExclamation, kEiOnnistuOtsikko);
        se_KirjaaPulma(Virhe(virhe::MuistiLoppui, QStringLiteral("Muisti ei riitä.")), loki.askel, loki.moduuli,
                       loki.rutiini.isEmpty() ? QStringLiteral("Rivillä:%1").arg(vaihe) : loki.rutiini);
    } catch (...) {
        // Logged before the message is shown, while the exception is still the current one.
        se_KirjaaPoikkeus(std::current_exception(), loki.askel, loki.moduuli,
                          loki.rutiini.isEmpty() ? QStringLiteral("Rivillä:%1").arg(vaihe) : loki.rutiini);
        // The row number grows as each row begins, so it names the row being handled, counted from
        // 1 after any title row was removed. It is 0 if the failure came before the first row.
        MsgBox(QStringLiteral("Liittäminen keskeytyi liitettävän aineiston rivillä %1. Leikepöydältä ei liitetty "
                              "yhtään riviä.")
                   .arg(rivi),
               vbExclamation, kEiOnnistuOtsikko);
    }
    return false;
}

}  // namespace

bool se_RsLeikepoydalta(Tietue& rs, const QString& paivakirjaMerkki)
{
    // The mark's content is not used: any non-empty mark turns the question off and the voucher
    // number handling on.
    const bool paivakirja = !paivakirjaMerkki.isEmpty();
    return Liita(rs, Liitostapa::Jatkeeksi, !paivakirja, paivakirja);
}

bool se_RsLeikepoydaltaPaallekirjoittaen(Tietue& rs)
{
    // Pastes without asking first, and with the voucher number handling on.
    return Liita(rs, Liitostapa::Paallekirjoittaen, false, true);
}

bool se_RsLeikepoydaltaKortistoon(Tietue& rs)
{
    return Liita(rs, Liitostapa::Kortistoon, true, false);
}

bool se_RsLeikepoydaltaTasaus(Tietue& rs)
{
    // Journal handling is off, so the first field is stored as it stands in the text.
    return Liita(rs, Liitostapa::Tasaus, false, false);
}

bool se_RsLeikepoydaltaNimikkeeseen(Tietue& rs)
{
    return Liita(rs, Liitostapa::Nimikkeeseen, true, false);
}
