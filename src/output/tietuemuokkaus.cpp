/*
 * Edits records through a recordset cursor, and cells of a table held in memory. A record is
 * inserted in one of two ways: where a table is opened under its own name and has a stored row
 * order, the database layer makes the room; otherwise the contents are shifted record by record
 * through a clone. Loops that change several records sit in a Tapahtuma and count only once
 * Vahvista is reached. The recordset routines move the caller's cursor, so its position must not
 * be taken for granted afterwards.
 */
#include "output/tietuemuokkaus.h"

#include "common/luvut.h"
#include "common/pulma.h"
#include "output/leikepoyta.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/koodisivu.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <optional>

namespace {

const QString kModuuli = QStringLiteral("DedeZivYht2");

QString Teksti(const QVariant& v)
{
    return v.isNull() ? QString() : ArvoTekstiksi(v);
}

// True when the source is the bare table name, whatever its case. A query text over the same table
// differs from the name and so takes the shifting way in LisaaEteen.
bool OnTauluSellaisenaan(const Tietue& rs)
{
    return !rs.Taulu().isEmpty() && rs.Lahde().trimmed().compare(rs.Taulu(), Qt::CaseInsensitive) == 0;
}

// With records A B C D and the cursor on B, the result is A _ B C D with the cursor on the blank.
// An empty recordset is left alone, as there is no current record to insert before.
void LisaaEteen(Tietue& rs)
{
    if (rs.RecordCount() == 0) return;
    const Kirjanmerkki kohta = rs.Bookmark();
    Tietokanta& db = rs.tietokanta();
    if (OnTauluSellaisenaan(rs) && db.OnkoRivijarjestys(rs.Taulu())) {
        const std::vector<qint64> uudet = db.LisaaRivit(rs.Taulu(), rs.AbsolutePosition(), 1);
        // The new row is not in the set read earlier, so the set is read again before the bookmark
        // returned for that row can be used.
        rs.Requery();
        rs.SetBookmark(uudet.front());
        return;
    }
    Tapahtuma tx(db);
    const int n = rs.KenttienMaara();
    std::vector<bool> laskuri(n);
    for (int i = 0; i < n; ++i) laskuri[i] = rs.KentanTiedot(i).laskuri;
    rs.AddNew();
    rs.Update();
    // Cloned after the addition, so both cursors can start on the new last record. The clone then
    // stays one record ahead towards the start and supplies the values.
    auto klooni = rs.Clone();
    rs.MoveLast();
    klooni->MoveLast();
    // Working from the end copies D into the new record, then C into D's place, then B into C's,
    // so each value is read before it is overwritten. The loop stops on the original record, which
    // is blanked below.
    while (rs.Bookmark() != kohta) {
        klooni->MovePrevious();
        rs.Edit();
        for (int i = 0; i < n; ++i)
            if (!laskuri[i]) rs.AsetaArvo(i, klooni->Arvo(i));
        rs.Update();
        rs.MovePrevious();
    }
    rs.Edit();
    for (int i = 0; i < n; ++i)
        if (!laskuri[i]) rs.AsetaArvo(i, QVariant());
    rs.Update();
    tx.Vahvista();
}

// Zero amounts count as empty only in these spellings: "0,00" is empty, "0,0" is not.
bool OnTyhjaSolu(const QVariant& v)
{
    const QString t = Teksti(v).trimmed();
    return t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("0,00") || t == QLatin1String("0.00");
}

}  // namespace

void se_RsLisaaEteen(Tietue& rs)
{
    Suojaa(7231, kModuuli, QStringLiteral("se_RsLisaaEteen"), [&] {
        try {
            LisaaEteen(rs);
        } catch (...) {
            try {
                // By now LisaaEteen has been left and its transaction with it, so this reads the
                // records as they stand after the failure. An error from the reread is dropped so
                // that the first one reaches Suojaa.
                rs.Requery();
            } catch (...) {
            }
            throw;
        }
    });
}

void se_TauLisaaEteen(Taulukko& taulu, int rivi)
{
    Suojaa(7230, kModuuli, QStringLiteral("se_TauLisaaEteen"), [&] {
        if (taulu.isEmpty()) return;
        // The row count comes from the first column; the other columns must be as long, since the
        // shift below indexes them without a check.
        const int viimeinen = int(taulu.front().size()) - 1;
        if (rivi < 0 || rivi > viimeinen) throw Virhe(virhe::AlaindeksiAlueenUlkopuolella, QStringLiteral("Rivi on taulukon ulkopuolella."));
        // All questions come before the first change, so one answer other than yes leaves the
        // whole table as it was.
        for (const auto& sarake : std::as_const(taulu))
            if (!OnTyhjaSolu(sarake.value(viimeinen)) &&
                MsgBox(QStringLiteral("Taulukon viimeinen rivi ei ole tyhjä. Eteenlisäys tuhoaa viimeisen rivin. "
                                      "Tuhotaanko?"),
                       vbYesNo + vbDefaultButton2, QStringLiteral("Viimeinen rivi ei tyhjä")) != vbYes)
                return;
        for (auto& sarake : taulu) {
            // Runs from the bottom up so that no cell is overwritten before it is copied: a b c d
            // with rivi 1 becomes a, empty, b, c.
            for (int r = viimeinen; r > rivi; --r) sarake[r] = sarake[r - 1];
            sarake[rivi] = QString();
        }
    });
}

// Turns a negative entry into the same entry with a positive sum: debet 1700, kredit 3000, summa
// -50 becomes debet 3000, kredit 1700, summa 50. Zero and positive sums are not touched.
void se_RsKaannaDKJosSummaNeg(Tietue& rs)
{
    Suojaa(7156, kModuuli, QStringLiteral("se_RsKaannaDKJosSummaNeg"), [&] {
        if (rs.RecordCount() == 0) return;
        Tapahtuma tx(rs.tietokanta());
        try {
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                const double summa = fe_yleisvalVariant(rs.Arvo(QStringLiteral("summa")));
                if (summa >= 0) continue;
                // Both accounts are read before either is written; otherwise the second would
                // receive the value just stored in the first.
                const QString debet = Teksti(rs.Arvo(QStringLiteral("debet")));
                const QString kredit = Teksti(rs.Arvo(QStringLiteral("kredit")));
                rs.Edit();
                rs.AsetaArvo(QStringLiteral("debet"), kredit);
                rs.AsetaArvo(QStringLiteral("kredit"), debet);
                rs.AsetaArvo(QStringLiteral("summa"), -summa);
                rs.Update();
            }
            tx.Vahvista();
        } catch (...) {
            try {
                rs.Requery();
            } catch (...) {
            }
            throw;
        }
    });
}

// Names the record in the question by its second and third fields, so the recordset needs at least
// three fields and a current record.
bool fe_PoistaTietueKysyen(Tietue& rs)
{
    const QString teksti = QStringLiteral("Poistetaanko tietue ") + Teksti(rs.Arvo(1)) + QStringLiteral(", ") +
                           Teksti(rs.Arvo(2));
    if (MsgBox(teksti, vbYesNo, QStringLiteral("PERUUTTAMATON POISTO")) != vbYes) return false;
    rs.Delete();
    rs.MoveNext();
    // After the last record is deleted the cursor would stand past the end; it steps back to the
    // new last one unless none remain.
    if (rs.Eof() && rs.RecordCount() > 0) rs.MoveLast();
    return true;
}

// Puts "X:" before the upper-cased, trimmed text: " abc " becomes "X:ABC". A second run adds
// another prefix. Errors end the routine without a message or a result.
void se_MerkitseSelite1(const QString& polku, const QString& tauluTaiKysely)
{
    try {
        auto db = Tietokanta::Avaa(polku);
        Tietue rs(*db, tauluTaiKysely, TietueTyyppi::Dynaset);
        Tapahtuma tx(*db);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString vanha = Teksti(rs.Arvo(QStringLiteral("Selite1")));
            rs.Edit();
            rs.AsetaArvo(QStringLiteral("Selite1"), QStringLiteral("X:") + vanha.toUpper().trimmed());
            rs.Update();
        }
        tx.Vahvista();
    } catch (...) {
    }
}

void se_TekstikentatLuvuiksi(Tietue& rs, std::vector<SidottuTeksti>& Text1)
{
    for (int i = 1; i < rs.KenttienMaara() && i < int(Text1.size()); ++i) {
        SidottuTeksti& t = Text1[i];
        // An empty box stays empty instead of turning into 0.
        if (t.teksti.isEmpty()) continue;
        const int k = rs.KentanIndeksi(t.dataKentta);
        // Boxes bound to a field that the recordset lacks are passed over.
        if (k < 0) continue;
        switch (rs.KentanTiedot(k).tyyppi) {
        case Kenttatyyppi::Integer:
        case Kenttatyyppi::Long:
            t.teksti = LukuTekstina(Val(t.teksti));
            break;
        case Kenttatyyppi::Double:
            t.teksti = LukuTekstina(fe_yleisval(t.teksti));
            break;
        default:
            break;
        }
    }
}

void se_rsTarratMatriisille(Tietue& rs, const QString& polku, int rivejaTarrassa, int kentta1, int kentta2,
                            int kentta3, int kentta4)
{
    // Opens the target anew for each call and truncates it, so in a plain file the labels replace
    // a sample written earlier.
    auto kirjoita = [&](const QStringList& rivit) {
        QFile f(TarkistettuKirjoituskohde(polku));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Virhe(virhe::PolkuVirhe, QStringLiteral("Tiedostoa ei voi kirjoittaa: ") + polku);
        for (const QString& r : rivit) f.write(Koodaa(r, Koodisivu::Dos850) + "\r\n");
    };
    const qint64 maara = rs.RecordCount();
    if (maara > 12) {
        // Yes writes the sample and asks again, so the paper can be aligned repeatedly; No goes on
        // to the labels and Cancel ends without them. Up to 12 records print without the question.
        for (;;) {
            const int v = MsgBox(QStringLiteral("Tulostetaanko kohdistus/otsikkotarra"), vbYesNoCancel,
                                 QStringLiteral("Postitustarrat kaikille (%1 kpl)").arg(maara));
            if (v == vbCancel) return;
            if (v == vbNo) break;
            const QDateTime nyt = QDateTime::currentDateTime();
            const QLocale fi(QLocale::Finnish, QLocale::Finland);
            kirjoita({QStringLiteral("Tulostetaan kpl:%1").arg(maara),
                      fi.dayName(nyt.date().dayOfWeek()) + QLatin1Char(' ') + nyt.date().toString(QStringLiteral("d.M.yyyy")) +
                          QStringLiteral(", kello ") + nyt.time().toString(QStringLiteral("hh:mm")),
                      QStringLiteral("Katuosoite 123 A1"), QStringLiteral("00000 XXXXXXXXXXX")});
        }
    }
    // Lines are gathered first and written in one go, so a record that fails to read leaves no
    // half-written labels. No records gives an empty write.
    QStringList rivit;
    const int kentat[] = {kentta1, kentta2, kentta3, kentta4};
    if (maara > 0) {
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            for (int k : kentat) {
                QString t = Teksti(rs.Arvo(k));
                while (t.endsWith(QLatin1Char(' '))) t.chop(1);
                rivit << t;
            }
            // Four lines are always filled; the rest of the label is blank. A height of 6 gives 2
            // blank lines, 1 to 4 give none, and 0 or less falls back to 2.
            const int tyhjia = rivejaTarrassa <= 0 ? 2 : (rivejaTarrassa > 4 ? rivejaTarrassa - 4 : 0);
            for (int i = 0; i < tyhjia; ++i) rivit << QString();
            DoEvents();
        }
    }
    kirjoita(rivit);
}
