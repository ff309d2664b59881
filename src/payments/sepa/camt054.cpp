/*
 * Turns a camt.054 notification into rows of a work database, and can also pull the value out of a
 * single tagged line. Both public readers go through Lue, which creates the database, has
 * Ilmoituslukija parse the whole file in one pass and then inserts the rows in one transaction.
 * The reader keeps a stack of open element names and their texts: Alkaa resets the state when a
 * notification, entry or detail opens, and Paattyy stores texts and hands finished details to
 * their entry, entries to their notification and notifications to the result. A refusal throws
 * Virhe, which Lue turns into a null result.
 */
#include "payments/sepa/camt054.h"

#include "common/globals.h"
#include "common/luvut.h"
#include "common/merkistot.h"
#include "common/pulma.h"
#include "company/yritysovi.h"
#include "payments/identifiers/pankkitili.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tyotiedostot.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QXmlStreamReader>

#include <vector>

namespace {

const QString kTaulu = QStringLiteral("Saapuneet");

struct Rivi {
    QString iban, kirjauspaiva, arvopaiva, maksaja, viite;
    double summa = 0;
};

// One transaction detail of an entry as read.
struct Erittely {
    bool euroina = false;  // an amount in euros was read
    double summa = 0;
    int strd = 0;          // structured remittance blocks seen; only the first counts
    bool viiteOn = false;
    QString viite, maksaja;
    bool maksajaOn = false;
};

// Reads a notification by local element names under the message's own
// namespace. External entities are never resolved: the stream reader has no
// resolver for them, and an undeclared entity is a reading error.
class Ilmoituslukija {
public:
    Ilmoituslukija(QString nimi, const QByteArray& tavut) : nimi_(std::move(nimi)), r_(tavut) {}

    // The rows of the whole file in file order; throws Virhe on refusal.
    std::vector<Rivi> Lue()
    {
        // Text can arrive in several pieces, so it is gathered on the element's own slot and used
        // when the element closes.
        while (!r_.atEnd()) {
            r_.readNext();
            if (r_.isStartElement())
                Alkaa();
            else if (r_.isCharacters())
                tekstit_.back() += r_.text();
            else if (r_.isEndElement())
                Paattyy();
        }
        // atEnd() is also true after a reading error, so the error has to be asked for here.
        // Without this a file cut off halfway would pass as a short one.
        if (r_.hasError())
            Hylkaa(r_.errorString());
        // The rows are moved out, so a reader object is good for one call.
        return std::move(rivit_);
    }

private:
    [[noreturn]] void Hylkaa(const QString& syy) const
    {
        // The two outermost elements are dropped from the message when there is something below
        // them: a failure in an entry is shown as "Ntfctn/Ntry".
        const QStringList nakyva = polku_.size() > 2 ? polku_.mid(2) : polku_;
        throw Virhe(virhe::VirheellinenProseduurinKutsu,
                    QStringLiteral("Ilmoitusta %1 ei voi lukea: %2 (elementti %3, rivi %4).")
                        .arg(nimi_, syy, nakyva.isEmpty() ? QStringLiteral("-") : nakyva.join(QLatin1Char('/')))
                        .arg(r_.lineNumber()));
    }

    bool Polulla(qsizetype i, const char* nimi) const
    {
        return polku_.size() > i && polku_.at(i) == QLatin1String(nimi);
    }

    // The path below element `alku` (exclusive), joined by "/".
    QString Alla(qsizetype alku) const { return polku_.mid(alku + 1).join(QLatin1Char('/')); }

    void Alkaa()
    {
        QString nimi = r_.name().toString();
        const bool juuri = polku_.isEmpty();
        // The root's namespace becomes the reference that later elements are compared with, so the
        // version of the message need not be known here.
        if (juuri)
            nimiavaruus_ = r_.namespaceUri().toString();
        else if (r_.namespaceUri() != nimiavaruus_)
            // Elements of other namespaces (supplementary data) never match a name we read.
            nimi = QLatin1Char('{') + r_.namespaceUri().toString() + QLatin1Char('}') + nimi;
        polku_ << nimi;
        // One text slot is pushed for each name and Paattyy pops both, so the two stacks stay
        // equally deep.
        tekstit_.emplace_back();
        const qsizetype n = polku_.size();
        // Checked after the name is on the path, so the refusal message can show the offending
        // element. The prefix ends before the version number, which is why different versions
        // pass.
        if ((juuri && (nimi != QLatin1String("Document")
                       || !nimiavaruus_.startsWith(QLatin1String("urn:iso:std:iso:20022:tech:xsd:camt.054.001."))))
            || (n == 2 && nimi != QLatin1String("BkToCstmrDbtCdtNtfctn")
                && nimi != QLatin1String("BkToCstmrDbtCdtNtfctnV01")))
            Hylkaa(QStringLiteral("ei camt.054-ilmoitus"));
        // The account is cleared so that a notification without an IBAN does not inherit the
        // previous one's.
        if (n == 3 && nimi == QLatin1String("Ntfctn")) {
            iban_.clear();
            ilmoituksenRivit_.clear();
        } else if (n == 4 && Polulla(2, "Ntfctn") && nimi == QLatin1String("Ntry")) {
            vienti_ = {};
        } else if (n == 6 && OnErittely()) {
            erittely_ = Erittely{};
        } else if (n > 6 && OnErittely()) {
            // Strd is counted at its start, so the count already includes the current block when
            // its Ref closes. The currency must also be taken here, because attributes are
            // available at the start tag and the amount's text comes later.
            const QString ala = Alla(5);
            if (ala == QLatin1String("RmtInf/Strd"))
                ++erittely_.strd;
            else if (ala == QLatin1String("AmtDtls/TxAmt/Amt"))
                valuutta_ = r_.attributes().value(QLatin1String("Ccy")).toString().trimmed();
        }
    }

    bool OnErittely() const
    {
        return Polulla(2, "Ntfctn") && Polulla(3, "Ntry") && Polulla(4, "NtryDtls") && Polulla(5, "TxDtls");
    }

    // Handles the closing element while its name is still on the path, as the handlers below find
    // their place by the path. The stacks are popped last.
    void Paattyy()
    {
        const QString teksti = tekstit_.back().trimmed();
        const qsizetype n = polku_.size();
        if (Polulla(2, "Ntfctn")) {
            if (n == 3) {
                // Rows wait in ilmoituksenRivit_ until the notification closes, and get its
                // account here before they join the result.
                for (Rivi& rivi : ilmoituksenRivit_) {
                    rivi.iban = iban_;
                    rivit_.push_back(std::move(rivi));
                }
                ilmoituksenRivit_.clear();
            } else if (Polulla(3, "Acct")) {
                if (Alla(2) == QLatin1String("Acct/Id/IBAN"))
                    iban_ = teksti;
            } else if (Polulla(3, "Ntry")) {
                Vientiin(n, teksti);
            }
        }
        polku_.removeLast();
        tekstit_.pop_back();
    }

    // Depth 4 is the entry itself closing and depth 6 inside TxDtls is a finished detail. Deeper
    // elements in a detail give it their texts, and the rest are the entry's own fields.
    void Vientiin(qsizetype n, const QString& teksti)
    {
        if (n == 4) {
            VientiValmis();
            return;
        }
        if (OnErittely()) {
            if (n == 6)
                vienti_.erittelyt.push_back(erittely_);
            else
                Erittelyyn(teksti);
            return;
        }
        const QString ala = Alla(3);
        if (ala == QLatin1String("CdtDbtInd"))
            vienti_.suunta = teksti;
        else if (ala == QLatin1String("Sts") ? !teksti.isEmpty() : ala == QLatin1String("Sts/Cd"))
            vienti_.tila = teksti;  // the text of Sts, or of its Cd in the newer versions
        else if (ala == QLatin1String("BookgDt/Dt"))
            vienti_.kirjauspaiva = teksti;
        else if (ala == QLatin1String("ValDt/Dt"))
            vienti_.arvopaiva = teksti;
        else if (ala == QLatin1String("AcctSvcrRef"))
            vienti_.pankinViite = teksti;
    }

    void Erittelyyn(const QString& teksti)
    {
        const QString ala = Alla(5);
        if (ala == QLatin1String("AmtDtls/TxAmt/Amt")) {
            static const QRegularExpression desimaali(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
            // Accepts "12", "12.", ".5" and "-3.20"; refuses "1,50", "1e3" and an empty text. The
            // test comes before the currency is looked at, so a malformed amount in another
            // currency also refuses the file.
            if (!desimaali.match(teksti).hasMatch())
                Hylkaa(QStringLiteral("summa \"%1\" ei ole desimaaliluku").arg(teksti));
            // An amount past what is kept exactly to the cent is refused, not rounded.
            if (!MahtuuSenttitarkasti(teksti.toDouble()))
                Hylkaa(QStringLiteral("summa \"%1\" on liian suuri").arg(teksti));
            if (valuutta_ == QLatin1String("EUR")) {
                erittely_.euroina = true;
                erittely_.summa = teksti.toDouble();
            }
        } else if (ala == QLatin1String("RmtInf/Strd/CdtrRefInf/Ref")) {
            // If the first Strd has no Ref and the second one has, the count is already 2 and the
            // detail stays without a reference. An empty Ref in the first block still counts as
            // one.
            if (erittely_.strd == 1 && !erittely_.viiteOn) {
                erittely_.viiteOn = true;
                erittely_.viite = teksti;
            }
        } else if (ala == QLatin1String("RltdPties/Dbtr/Nm") || ala == QLatin1String("RltdPties/Dbtr/Pty/Nm")) {
            // The payer's name sits directly under Dbtr or inside Pty depending on the version;
            // the first one met is kept.
            if (!erittely_.maksajaOn) {
                erittely_.maksajaOn = true;
                erittely_.maksaja = teksti;
            }
        }
    }

    // A credited, booked entry gives one row for each of its details with an
    // amount in euros and a structured reference. An entry the bank has
    // already given under the same account and reference is not taken twice.
    void VientiValmis()
    {
        if (vienti_.suunta != QLatin1String("CRDT") || vienti_.tila != QLatin1String("BOOK"))
            return;
        if (!vienti_.pankinViite.isEmpty()) {
            // The set lives as long as the reader, so a repeat is caught across the notifications
            // of one file too. Entries without a bank reference are not compared, and two such
            // entries with equal contents both give rows.
            const QString avain = iban_ + QLatin1Char('\n') + vienti_.pankinViite;
            if (luetut_.contains(avain))
                return;
            luetut_.insert(avain);
        }
        // An entry without a value date gets its booking date in that column.
        const QString arvopaiva = vienti_.arvopaiva.isEmpty() ? vienti_.kirjauspaiva : vienti_.arvopaiva;
        for (const Erittely& e : vienti_.erittelyt) {
            if (!e.euroina || !e.viiteOn)
                continue;
            Rivi rivi;
            rivi.kirjauspaiva = vienti_.kirjauspaiva;
            rivi.arvopaiva = arvopaiva;
            rivi.maksaja = e.maksaja;
            rivi.viite = fe_etunollatpois(e.viite);
            rivi.summa = e.summa;
            ilmoituksenRivit_.push_back(std::move(rivi));
        }
    }

    struct Vienti {
        QString suunta, tila, kirjauspaiva, arvopaiva, pankinViite;
        std::vector<Erittely> erittelyt;
    };

    QString nimi_;
    QXmlStreamReader r_;
    QString nimiavaruus_;
    QStringList polku_;
    std::vector<QString> tekstit_;  // the text of each open element
    QString iban_;
    QString valuutta_;
    Vienti vienti_;
    Erittely erittely_;
    std::vector<Rivi> ilmoituksenRivit_;
    std::vector<Rivi> rivit_;
    QSet<QString> luetut_;
};

// The result is assigned as the last step inside Suojaa. A failure on the way leaves it null, and
// the half-built object goes away with its database and work file.
std::unique_ptr<SaapuneetMaksut> Lue(const QString& polku, bool iban, long vaihe, const QString& rutiini,
                                     const QString& tiedosto)
{
    std::unique_ptr<SaapuneetMaksut> tulos;
    Suojaa(vaihe, QStringLiteral("SEPA"), rutiini, [&] {
        TarkistaYrityksenTiedosto(polku);
        auto m = std::make_unique<SaapuneetMaksut>();
        // The reading's own work database: no other reading's rows, and none of its rows in another's.
        m->tiedosto = UusiTyotiedosto(gJuurenPolku, tiedosto);
        m->db = Tietokanta::Luo(m->tiedosto.Polku());
        std::vector<Kentta> kentat;
        // The insert below is positional, so the columns here, the number of question marks and
        // the order of the values must change together: six with the IBAN, five without.
        if (iban)
            kentat.push_back({QStringLiteral("IBAN"), Kenttatyyppi::Teksti, 255});
        for (const char* nimi : {"Kirjauspäivä", "Arvopäivä", "MaksajanNimi", "Viite"})
            kentat.push_back({QString::fromUtf8(nimi), Kenttatyyppi::Teksti, 255});
        kentat.push_back({QStringLiteral("Summa"), Kenttatyyppi::Double});
        m->db->LuoTaulu(kTaulu, kentat);

        if (!QFile::exists(polku))
            throw Virhe(virhe::TiedostoaEiLoydy, QStringLiteral("Ilmoitusta %1 ei löydy.").arg(polku));
        // The whole notification is parsed before the first insert, so a refused file adds no
        // rows.
        const std::vector<Rivi> rivit = Ilmoituslukija(polku, LueTavut(polku)).Lue();

        const QString lisays = iban ? QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?, ?)").arg(Lainaa(kTaulu))
                                    : QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?)").arg(Lainaa(kTaulu));
        Tapahtuma tapahtuma(*m->db);
        for (const Rivi& r : rivit) {
            QVariantList arvot;
            if (iban)
                arvot << r.iban;
            arvot << r.kirjauspaiva << r.arvopaiva << r.maksaja << r.viite << r.summa;
            m->db->Suorita(lisays, arvot);
        }
        tapahtuma.Vahvista();
        // Opened after the transaction is confirmed, over the complete set of rows.
        m->rs = std::make_unique<Tietue>(*m->db, kTaulu, TietueTyyppi::Dynaset);
        tulos = std::move(m);
    });
    return tulos;
}

}  // namespace

std::unique_ptr<SaapuneetMaksut> SEPA_ISOsaapuvatToRs(const QString& polku)
{
    return Lue(polku, false, 9540, QStringLiteral("SEPA_ISOsaapuvatToRs"), QStringLiteral("~isosaap.tmp"));
}

std::unique_ptr<SaapuneetMaksut> SEPA_ISOsaapuvatToRsIBAN(const QString& polku)
{
    return Lue(polku, true, 9547, QStringLiteral("SEPA_ISOsaapuvatToRsIBAN"), QStringLiteral("~isoiban.tmp"));
}

QString finv_TiedonArvo(const QString& rivi, const QString&)
{
    QString tulos;
    Suojaa(9401, QStringLiteral("SEPA"), QStringLiteral("finv_TiedonArvo"), [&] {
        const QString t = fe_PuraUtf8JosOn(rivi);
        // In "<Amt>12.50</Amt>" the ">" is at 4 and the "</" at 10, so five characters from 5 give
        // "12.50". With nested elements on the line the inner start tag comes along:
        // "<a><b>5</b></a>" gives "<b>5".
        const qsizetype kulma = t.indexOf(QLatin1Char('>'));
        if (kulma < 0)
            return;
        const qsizetype loppu = t.indexOf(QLatin1String("</"), kulma + 1);
        if (loppu < 0)
            return;
        tulos = t.mid(kulma + 1, loppu - kulma - 1);
    });
    return tulos;
}

// Runs the reader directly, with no work database. A refusal by Virhe is an expected outcome and
// is swallowed; other exceptions go through to the caller.
int SumeaCamt054(const uint8_t* data, size_t koko)
{
    try {
        (void)Ilmoituslukija(QStringLiteral("sumea.xml"),
                             QByteArray(reinterpret_cast<const char*>(data), qsizetype(koko)))
            .Lue();
    } catch (const Virhe&) {
    }
    return 0;
}
