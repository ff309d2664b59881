/*
 * Fills an OpenDocument text template with the financial statements and the document fields.
 * TpKorvaukset turns the statement text and the field map into an ordered list of tag and value
 * pairs, and KorvaaTagit runs them one after another over the parsed content.xml, so a pair sees
 * the document as the earlier pairs left it. Keraa and Korvaa work on one paragraph: the first
 * joins its text nodes into one searchable string, the second maps a match back to the nodes.
 * TaytaTpPohja wraps this in reading the package and writing it, and TaytaTpWordPohja supplies the
 * paths and fields from the program's state.
 */
#include "documents/tppohja.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/ulkoisetohjelmat.h"
#include "company/perustiedot.h"
#include "company/tallennetutpolut.h"
#include "company/yritysovi.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/kontrollit.h"
#include "statements/tpteksti.h"
#include "common/tekstit.h"
#include "documents/odt.h"
#include "platform/db/virhe.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tekstitiedosto.h"

#include <QDomDocument>
#include <QWidget>
#include <QFileInfo>
#include <functional>
#include <vector>

namespace {

// LB is the line break inside the values until Solmut makes an element of it. MK followed by a
// digit marks a line end that Allekirjoitukset may still extend, and those marks are removed
// before its text is returned.
const QChar LB(11);
const QChar MK(7);
const QString kTekstiNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");

// Counts from 0, and a part that is not there comes back empty: "1.1.2024-31.12.2024" gives
// "1.1.2024" for 0 and "31.12.2024" for 1.
QString Osa(const QString& arvo, int n) { return arvo.section(QLatin1Char('-'), n, n); }

// One place of a paragraph's text: a text node and the offset in it, or an
// element that stands for one character (a blank, TAB or line break).
struct Paikka {
    // A QDomText is a handle to the node in the tree, so setData through this copy changes the
    // document itself. Keraa stores text nodes only; an element that stands for a character shows
    // just as a gap between one node's end and the next node's alku.
    QDomText teksti;
    int alku = 0;   // offset of the node's text in the paragraph text
};

// The test goes by namespace and local name, not by the prefix, and so depends on the document
// having been parsed with namespace processing on, as TaytaTpPohja does.
bool OnKappale(const QDomElement& e)
{
    return e.namespaceURI() == kTekstiNs && (e.localName() == QLatin1String("p") || e.localName() == QLatin1String("h"));
}

// The paragraph's text and its text nodes; elements of the text stand for
// one character that no tag holds. Paragraphs inside are left to themselves.
void Keraa(const QDomNode& n, QString& teksti, std::vector<Paikka>& paikat)
{
    for (QDomNode c = n.firstChild(); !c.isNull(); c = c.nextSibling()) {
        if (c.isText()) {
            // The offset is taken before the node's text is appended, so it is the place of the
            // node's first character.
            paikat.push_back({c.toText(), int(teksti.size())});
            teksti += c.toText().data();
        } else if (c.isElement()) {
            const QDomElement e = c.toElement();
            // A paragraph inside this one, such as one in a text frame, has its own place in
            // KorvaaKaikki's list. Taking its text here as well would mix two paragraphs into one
            // string.
            if (OnKappale(e)) continue;
            if (e.namespaceURI() == kTekstiNs &&
                (e.localName() == QLatin1String("s") || e.localName() == QLatin1String("tab") ||
                 e.localName() == QLatin1String("line-break"))) {
                // The element counts as one character even when it stands for a run of blanks.
                // Solmut counts its elements the same way, which keeps the offset returned by
                // Korvaa valid when the paragraph is collected again.
                teksti += QChar(1);
                continue;
            }
            // Spans and other inline elements are entered with the same string and list, which is
            // how a tag split over several spans becomes one unbroken match.
            Keraa(c, teksti, paikat);
        }
    }
}

// The value as nodes: line breaks, TABs and blank runs as elements.
QList<QDomNode> Solmut(QDomDocument& d, const QString& arvo, int* merkkeja)
{
    QList<QDomNode> solmut;
    // Plain characters wait here until an element or the end of the value forces them out as one
    // text node.
    QString kesken;
    *merkkeja = 0;
    auto teksti = [&] {
        // With nothing waiting no node is made, so two line breaks in a row give two elements and
        // no empty text between them.
        if (kesken.isEmpty()) return;
        solmut << d.createTextNode(kesken);
        *merkkeja += int(kesken.size());
        kesken.clear();
    };
    auto elementti = [&](const char* nimi, int c = 0) {
        // The waiting text goes out first; otherwise the element would land ahead of the
        // characters that precede it.
        teksti();
        QDomElement e = d.createElementNS(kTekstiNs, QStringLiteral("text:") + QLatin1String(nimi));
        // The count is written only for a run, because the format takes a missing count as one
        // blank.
        if (c > 1) e.setAttributeNS(kTekstiNs, QStringLiteral("text:c"), c);
        solmut << e;
        *merkkeja += 1;
    };
    for (int i = 0; i < arvo.size(); ++i) {
        const QChar c = arvo[i];
        // Only the LF of a CR LF pair makes a break. A CR standing alone falls through and makes
        // one itself.
        if (c == QLatin1Char('\r') && i + 1 < arvo.size() && arvo[i + 1] == QLatin1Char('\n')) continue;
        if (c == LB || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            elementti("line-break");
        } else if (c == QLatin1Char('\t')) {
            elementti("tab");
        } else if (c == QLatin1Char(' ')) {
            int n = 1;
            while (i + n < arvo.size() && arvo[i + n] == QLatin1Char(' ')) ++n;
            // One blank between words stays text; a run, or a blank at the
            // start of a line, would be collapsed by the format.
            if (n == 1 && !kesken.isEmpty())
                kesken += c;
            else
                elementti("s", n);
            // The loop's own ++i takes the last blank of the run. In "a  b" the run starts at 1
            // with n = 2, so i becomes 2 here and 3 on the next round, at "b".
            i += n - 1;
        } else if (c.unicode() >= 32 && !(c.unicode() >= 0xFFFE) && !c.isNonCharacter()) {
            // Control characters below 32 that were not handled above never get here, since XML
            // text cannot hold them, and they are not counted either. Surrogate halves pass one by
            // one and stand side by side again in the buffer.
            kesken += c;
        }
    }
    teksti();
    return solmut;
}

// Replaces the match at [a, a + pituus) of the paragraph's text; returns
// where the text after the inserted value begins.
int Korvaa(QDomDocument& d, const std::vector<Paikka>& paikat, int a, int pituus, const QString& arvo)
{
    // Picks the last node that starts at or before the match. When an earlier replacement left an
    // empty node, it shares its offset with the node after it, and the later one, which holds the
    // text, wins.
    size_t i = 0;
    while (i + 1 < paikat.size() && paikat[i + 1].alku <= a) ++i;
    QDomText eka = paikat[i].teksti;
    // Example: the nodes "Oy {{Ni" at 0 and "mi}}, Oulu" at 7 with the tag {{Nimi}} give a = 3 and
    // pituus = 8. Then o = 3, loppuEka = min(7, 11) = 7 and jaljella = 8 - 4 = 4, so the second
    // node loses "mi}}" and keeps ", Oulu".
    const int o = a - paikat[i].alku;
    const QString data = eka.data();
    const int loppuEka = std::min(int(data.size()), o + pituus);
    int jaljella = pituus - (loppuEka - o);
    // Not empty only when the tag ends inside the first node; in that case jaljella is 0 and the
    // later nodes are left alone.
    const QString jalkeen = data.mid(loppuEka);
    // The rest of the tag from the nodes after the first.
    for (size_t j = i + 1; jaljella > 0 && j < paikat.size(); ++j) {
        QDomText t = paikat[j].teksti;
        const int pois = std::min(int(t.data().size()), jaljella);
        // The node is shortened but stays in its own span, so the text after the tag keeps its
        // formatting. A node wholly inside the tag becomes empty and is not removed.
        t.setData(t.data().mid(pois));
        jaljella -= pois;
    }
    int merkkeja = 0;
    QDomNode vanhempi = eka.parentNode();
    // The first node stays in the tree even when nothing stands before the tag, because the new
    // nodes are hung after it.
    eka.setData(data.left(o));
    QDomNode edellinen = eka;
    // Each node is inserted after the one before it, which keeps the value's order; inserting them
    // all after eka would reverse it.
    for (const QDomNode& n : Solmut(d, arvo, &merkkeja)) edellinen = vanhempi.insertAfter(n, edellinen);
    if (!jalkeen.isEmpty()) vanhempi.insertAfter(d.createTextNode(jalkeen), edellinen);
    // The search goes on behind the inserted value, so a value that contains its own tag is not
    // replaced again and the loop in KorvaaKaikki comes to an end.
    return a + merkkeja;
}

// Replaces in every paragraph; `vainEnsimmainen`: the first match of the
// document only. True when something was replaced.
bool KorvaaKaikki(QDomDocument& d, const TpKorvaus& k)
{
    // The paragraphs are gathered before the first change, so the walk never meets nodes that
    // Korvaa has just inserted.
    std::vector<QDomElement> lista;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const QDomNode&)> kerays = [&](const QDomNode& n) {
        for (QDomElement e = n.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            // The walk goes on into the paragraph after listing it, so paragraphs nested in frames
            // get entries too, in document order.
            if (OnKappale(e)) lista.push_back(e);
            kerays(e);
        }
    };
    kerays(d);
    bool korvattu = false;
    for (QDomElement& p : lista) {
        int alku = 0;
        for (;;) {
            QString teksti;
            std::vector<Paikka> paikat;
            // Collected afresh for every match: Korvaa splits and shortens nodes, after which the
            // old offsets no longer fit.
            Keraa(p, teksti, paikat);
            const int a = int(teksti.indexOf(k.tagi, alku));
            if (a < 0) break;
            alku = Korvaa(d, paikat, a, int(k.tagi.size()), k.arvo);
            korvattu = true;
            // Leaves the whole function and not just this paragraph; later occurrences of the tag
            // stay in the document as they are.
            if (k.vainEnsimmainen) return true;
        }
    }
    return korvattu;
}

}  // namespace

QPair<QString, QString> JaaTpTeksti(const QString& teksti)
{
    const QString merkki = QStringLiteral("sivunvaihto");
    const int i = int(teksti.indexOf(merkki));
    // The same text in both parts, so a template that has only one of the two statement tags still
    // gets everything.
    if (i < 0) return {teksti, teksti};
    QString T = teksti.left(i);
    QString B = teksti.mid(i + merkki.size());
    // With two or more markers it is not clear which part is which, so the text is not split at
    // all.
    if (B.contains(merkki)) return {teksti, teksti};
    const QString pieni = B.toLower();
    // The heading is looked for in both its plain and its letter-spaced form. For "Tase ...
    // sivunvaihto Tuloslaskelma ..." the second part holds the heading, so the two change places
    // and T is again the income statement.
    if (pieni.contains(QStringLiteral("tuloslaskelma")) || pieni.contains(QStringLiteral("t u l o s l a s k e l m a")))
        std::swap(T, B);
    return {T, B};
}

// The text grows line by line, so a right-hand signatory has to be added to lines already written.
// The left one therefore leaves MK1, MK2 and MK3 at the ends of its three lines, and the right one
// is put in their place behind a TAB.
QString Allekirjoitukset(const QStringList& nimet, const QStringList& asemat)
{
    QString s;
    bool vasen = true;
    const QString viiva(37, QLatin1Char('_'));
    for (int i = 0; i < 8; ++i) {
        const QString nimi = nimet.value(i), asema = asemat.value(i);
        // An empty place does not flip the side: with only places 0 and 2 filled, the two still
        // stand next to each other. A list shorter than eight counts as empty at its end.
        if ((nimi + asema).trimmed().isEmpty()) continue;
        if (vasen) {
            // Of the six breaks the first ends the position line and the other five are the empty
            // lines for the next group.
            s += viiva + MK + QLatin1Char('1') + LB + nimi + MK + QLatin1Char('2') + LB + asema + MK + QLatin1Char('3') +
                 QString(6, LB);
        } else {
            s = fe_KorvaaKaikki(s, QString(MK) + QLatin1Char('1'), QStringLiteral("\t") + viiva);
            s = fe_KorvaaKaikki(s, QString(MK) + QLatin1Char('2'), QStringLiteral("\t") + nimi);
            s = fe_KorvaaKaikki(s, QString(MK) + QLatin1Char('3'), QStringLiteral("\t") + asema);
        }
        vasen = !vasen;
    }
    // With an odd number of signatories the last group has no right-hand side, and its marks would
    // otherwise remain in the text.
    for (const char* m : {"1", "2", "3"}) s = fe_KorvaaKaikki(s, QString(MK) + QLatin1String(m), QString());
    return s;
}

QList<TpKorvaus> TpKorvaukset(const QMap<QString, QString>& k, const QString& teksti)
{
    const auto [T, B] = JaaTpTeksti(teksti);
    QList<TpKorvaus> r;
    // The shipped templates speak of a profit and propose a dividend. In a
    // loss year their two sentences speak of the loss and propose no
    // dividend; a template whose sentences the user rewrote is left as it is.
    const QString tulos = k.value(QStringLiteral("txtTilikaudenVoitto")).trimmed();
    if (fe_yleisval(tulos) < 0) {
        QString tappio = tulos;
        // The sentence says "tappio" itself, so the sign is dropped, be it a hyphen or the Unicode
        // minus: "-1 200,00" becomes "1 200,00".
        while (tappio.startsWith(QLatin1Char('-')) || tappio.startsWith(QChar(0x2212)) || tappio.startsWith(QLatin1Char(' ')))
            tappio.remove(0, 1);
        // These two pairs contain field tags in what they search for. They must come before the
        // field pairs, since once {{Tilikauden_Voitto}} has been filled in, the sentence no longer
        // matches.
        r.push_back({QStringLiteral("josta tilikauden voitto {{Tilikauden_Voitto}} euroa"),
                     QStringLiteral("josta tilikauden tappio ") + tappio + QStringLiteral(" euroa"), false});
        r.push_back({QStringLiteral("Hallitus esittää, että osinkoa jaetaan {{Osingonjako_per_osake}} euroa osakkeelta, "
                                    "{{Osakkeita_kpl}} osakkeelle, yhteensä {{Osinko_yhteensä}} euroa, ja että osinko on "
                                    "nostettavissa {{Osinko_nostettavissa}}. Muu osa voitosta jätetään omaan pääomaan."),
                     QStringLiteral("Hallitus esittää, että tilikauden tappio ") + tappio +
                         QStringLiteral(" euroa siirretään edellisten tilikausien voitto/tappio -tilille ja että osinkoa ei jaeta."),
                     false});
    }
    r += QList<TpKorvaus>{{QStringLiteral("{{tulostase}}"), teksti, true},
                          {QStringLiteral("{{tase}}"), B, true},
                          {QStringLiteral("{{tuloslaskelma}}"), T, true},
                          {QStringLiteral("<<rs_balance_sheet>>"), B, true},
                          {QStringLiteral("<<rs_income_sheet>>"), T, true}};
    // The tags hold letters such as ä and are read as UTF-8; the control names looked up by v are
    // plain ASCII.
    auto kentta = [&](const char* tagi, const QString& arvo) { r.push_back({QString::fromUtf8(tagi), arvo, false}); };
    // A field missing from the map gives an empty value, so its tag disappears from the document
    // instead of staying visible.
    auto v = [&](const char* nimi) { return k.value(QString::fromLatin1(nimi)); };
    kentta("{{Tilikausi}}", v("txtTilikausi"));
    kentta("{{TilikausiEd}}", v("txtTilikausied"));
    kentta("{{TasePvm}}", v("txtTasePvm"));
    kentta("{{TasePvmEd}}", v("txtTasePvmEd"));
    // The short tags want the two ends of the period separately, so the one field is cut at its
    // hyphen.
    kentta("<<c_start>>", Osa(v("txtTilikausi"), 0));
    kentta("<<c_end>>", Osa(v("txtTilikausi"), 1));
    kentta("<<p_start>>", Osa(v("txtTilikausied"), 0));
    kentta("<<p_end>>", Osa(v("txtTilikausied"), 1));
    kentta("{{TilikausiAlkaa}}", v("txtTilikAlkaa"));
    kentta("<<start_date>>", v("txtTilikAlkaa"));
    kentta("{{TilikausiPäättyy}}", v("txtTilikPaattyy"));
    kentta("<<end_date>>", v("txtTilikPaattyy"));
    kentta("{{sailytettava_asti}}", v("txtTpSailytettava"));
    kentta("<<expiration_date>>", v("txtTpSailytettava"));
    kentta("{{tositeasti}}", v("txtTositteetSailytettava"));
    kentta("{{laati}}", v("txtLaati"));
    kentta("<<accountant_name>>", v("txtLaati"));
    // The equity rows: the field and its previous-period field, each under
    // its own tag and again under the short tags where they have them.
    const struct {
        const char* tagi;
        const char* kentta;
        const char* lyhyt;
    } oma[] = {{"Osakepaaoma_alussa", "txtOsakepaaomaAlussa", "share_cap"},
               {"Osakepaaoma_lopussa", "txtOsakepaaomaLopussa", "share_cap_tot"},
               {"Sidottu_OmaPaaoma_Yhteensa", "txtSidottuOmaPaaomaYhteensa", "restricted_cap"},
               {"Edellisten_Tilikausien_Voitto_Alussa", "txtEdellistenTilikausienVoittoAlussa", "retained_start"},
               {"Osingonjako_tilikaudella", "txtOsingonjakoTilikaudella", nullptr},
               {"Edellisten_Tilikausien_Voitto_Lopussa", "txtEdellistenTilikausienVoittoLopussa", "retained_end"},
               {"Tilikauden_Voitto", "txtTilikaudenVoitto", "profit"},
               {"Vapaa_Oma_Paaoma_Yhteensa", "txtVapaaOmaPaaomaYhteensa", "non_restricted_cap"},
               {"Oma_Paaoma_Yhteensa", "txtOmaPaaomaYhteensa", "total_cap"}};
    for (const auto& o : oma) {
        // One row gives up to four pairs. "Tilikauden_Voitto" fills {{Tilikauden_Voitto}} and
        // <<c_profit>> from txtTilikaudenVoitto, and {{Tilikauden_VoittoEd}} and <<p_profit>> from
        // txtTilikaudenVoittoEd. The closing braces belong to the tag, so the shorter name cannot
        // match the start of the longer one.
        const QString nyt = v(o.kentta), ed = k.value(QString::fromLatin1(o.kentta) + QStringLiteral("Ed"));
        r.push_back({QStringLiteral("{{%1}}").arg(QLatin1String(o.tagi)), nyt, false});
        r.push_back({QStringLiteral("{{%1Ed}}").arg(QLatin1String(o.tagi)), ed, false});
        if (o.lyhyt) {
            r.push_back({QStringLiteral("<<c_%1>>").arg(QLatin1String(o.lyhyt)), nyt, false});
            r.push_back({QStringLiteral("<<p_%1>>").arg(QLatin1String(o.lyhyt)), ed, false});
        }
    }
    kentta("{{Osingonjako_per_osake}}", v("txtOsinkoPerOsake"));
    kentta("{{Osakkeita_kpl}}", v("txtOsakkeitaKpl"));
    kentta("{{Osinko_yhteensä}}", v("txtOsinkoYhteensa"));
    kentta("{{Osinko_nostettavissa}}", v("txtNostetavissa"));
    kentta("{{PaikkaJaAika}}", v("txtAllekirjoitusPaikkaJaAika"));
    QStringList nimet, asemat;
    for (int i = 0; i < 8; ++i) {
        nimet << k.value(QStringLiteral("txtAllekirjoittaja(%1)").arg(i));
        asemat << k.value(QStringLiteral("txtAllekirjoittajanAsema(%1)").arg(i));
    }
    // The controls count from 0 and the tags from 1: txtAllekirjoittaja(0) fills
    // {{Allekirjoittaja1}}.
    for (int i = 0; i < 8; ++i) r.push_back({QStringLiteral("{{Allekirjoittaja%1}}").arg(i + 1), nimet[i], false});
    for (int i = 0; i < 8; ++i) r.push_back({QStringLiteral("{{Asema%1}}").arg(i + 1), asemat[i], false});
    for (int i = 0; i < 6; ++i) r.push_back({QStringLiteral("<<signature_%1>>").arg(i + 1), nimet[i], false});
    r.push_back({QStringLiteral("{{allekirjoitukset}}"), Allekirjoitukset(nimet, asemat), true});
    kentta("{{TilintarkastuksenPaikkaJaAika}}", v("txtTilintarkastuksenPaikkaJaAika"));
    kentta("{{Tilintarkastaja}}", v("txtTilintarkastaja"));
    kentta("{{Pätevyys}}", v("txtTilintarkastajanPatevyys"));
    const char* yritys[][2] = {{"{{Nimi}}", "<<company_name>>"}, {"{{Osoite}}", "<<company_address>>"},
                               {"{{Paikka}}", nullptr},          {"{{Y-tunnus}}", "<<company_code>>"},
                               {"{{Kotipaikka}}", "<<company_home>>"}};
    for (int i = 0; i < 5; ++i) {
        const QString arvo = k.value(QStringLiteral("txtTieto(%1)").arg(i));
        kentta(yritys[i][0], arvo);
        // {{Paikka}} has no short tag; its null must not reach kentta.
        if (yritys[i][1]) kentta(yritys[i][1], arvo);
    }
    return r;
}

void KorvaaTagit(QDomDocument& sisalto, const QList<TpKorvaus>& korvaukset)
{
    // Whether a pair found anything is not asked, as a template need not use every tag.
    for (const TpKorvaus& k : korvaukset) KorvaaKaikki(sisalto, k);
}

bool TaytaTpPohja(const QString& tekstitiedosto, const QString& pohja, const QString& kohde,
                  const QMap<QString, QString>& kentat)
{
    if (!QFileInfo(tekstitiedosto).isFile()) {
        MsgBox(KielelleRuu(QStringLiteral("Tiedostoa ei löydy: ")) + tekstitiedosto, vbCritical,
               KielelleRuu(QStringLiteral("Virhe")));
        return false;
    }
    // The template is read and the document written only where the user may.
    if (!SaakoAvataYrityksenTiedoston(pohja) || !SaakoAvataYrityksenTiedoston(kohde)) return false;
    try {
        QString teksti = LueTeksti(tekstitiedosto);
        // Each CR LF pair becomes a single character, so the statement text carries its line
        // breaks in the same form as the signatures do.
        teksti.replace(QStringLiteral("\r\n"), QString(LB));
        // All the work is done on the package in memory, and the target is written as the last
        // step. A template that cannot be parsed therefore fails before the target is touched.
        OdtPaketti p = LueOdt(pohja);
        // Points into the package, so assigning through it further down is what makes KirjoitaOdt
        // write the changed content.
        QByteArray* sisalto = p.Osa(QStringLiteral("content.xml"));
        QDomDocument d;
        QString virhe;
        // The true turns on namespace processing. Without it namespaceURI and localName would be
        // empty, OnKappale would accept nothing and no tag would be found.
        if (!d.setContent(*sisalto, true, &virhe)) throw Virhe(virhe::VirheellinenProseduurinKutsu, virhe);
        // The result is put back with indent -1, which adds no whitespace; indentation between
        // spans could show as blanks in the text.
        KorvaaTagit(d, TpKorvaukset(kentat, teksti));
        *sisalto = d.toByteArray(-1);
        KirjoitaOdt(kohde, p);
    } catch (const Virhe& v) {
        MsgBox(KielelleRuu(QStringLiteral("Virhe käsiteltäessä asiakirjaa: ")) + v.viesti, vbCritical,
               KielelleRuu(QStringLiteral("Virhe")));
        return false;
    } catch (const std::exception& e) {
        // Out of memory over a huge template, or any other failure: told, never the end of the program.
        MsgBox(KielelleRuu(QStringLiteral("Virhe käsiteltäessä asiakirjaa: ")) + pohja + QStringLiteral(": ") +
                   QString::fromLocal8Bit(e.what()),
               vbCritical, KielelleRuu(QStringLiteral("Virhe")));
        return false;
    }
    return true;
}

void TaytaTpWordPohja(const QString& tekstitiedosto)
{
    // The names come from the company's settings: a template of this company
    // or a shared one, a document into this company's folder.
    for (const auto& [polku, kaytto] : {std::pair{gTpAsiakirjaPohja, TallennetunPolunKaytto::Luku},
                                        std::pair{gTpAsiakirjanNimi, TallennetunPolunKaytto::Kirjoitus}}) {
        // An empty text means nothing stands in the way. An empty path is caught first, and the
        // first obstacle ends the fill before any field is read.
        const QString este = polku.trimmed().isEmpty()
                                 ? KielelleRuu(QStringLiteral("Tiedostoa ei löydy: ")) + polku
                                 : TallennetunPolunEste(gYritysKansio, polku, kaytto);
        if (este.isEmpty()) continue;
        MsgBox(KielelleRuu(este), vbExclamation);
        return;
    }
    QMap<QString, QString> kentat;
    // If the window is not loaded, the map holds only the basic facts set below and the other
    // field tags are filled with nothing.
    if (QWidget* w = LadattuIkkuna(QStringLiteral("formTpVertailu")))
        for (const KontrolliTieto& k : Kontrollit(w))
            if (k.laji == KontrolliLaji::Tekstikentta) kentat[KontrollinNimi(k.olio)] = Teksti(k.olio);
    const Perustiedot perus = LuePerustiedot(gYritysKansio);
    // Set after the text boxes, so the company's stored facts win over a box of the same name.
    for (int i = 0; i < 5; ++i) kentat[QStringLiteral("txtTieto(%1)").arg(i)] = perus.tieto[i];
    if (TaytaTpPohja(tekstitiedosto, gTpAsiakirjaPohja, gTpAsiakirjanNimi, kentat))
        fe_AvaaOletusohjelmalla(gTpAsiakirjanNimi);
}

void pullautatilinppohjat()
{
    static const char* pohjat[][2] = {{"tppohmu.oma", "tilinpäätöspohja-muuttujat.odt"},
                                      {"tppohtt.oma", "tilinpäätöspohja-vain-tase-ja-tuloslaskelma.odt"},
                                      {"tppohtm.oma", "tilinpäätöspohja-tamlor.odt"},
                                      {"tppohtmp.oma", "tilinpäätöspohja-tamlor-pidempi.odt"}};
    // Holds the step under way and is handed to Suojaa by address, which lets it see how far the
    // loop came: 1 looking, 2 target already there, 3 copying, 4 copied.
    QString vaihe;
    Suojaa(
        240121, QStringLiteral("tilinpaa"), QStringLiteral("pullautatilinppohjat"),
        [&] {
            for (int i = 0; i < 4; ++i) {
                const QString lahde = QString::fromUtf8(pohjat[i][0]), kohde = QString::fromUtf8(pohjat[i][1]);
                const QString kuvaus = QStringLiteral("%1, lähde:'%2', kohde:'%3'").arg(i + 1).arg(lahde, kohde);
                vaihe = QStringLiteral("1. x:") + kuvaus;
                if (QFileInfo::exists(gJuurenPolku + kohde)) {
                    vaihe = QStringLiteral("2. x:") + kuvaus;
                    continue;
                }
                // A missing source is passed over silently and the loop goes on to the next pair.
                if (!QFileInfo::exists(gJuurenPolku + lahde)) continue;
                vaihe = QStringLiteral("3. x:") + kuvaus;
                // Unpacked by its own name while none is there: the shared
                // templates are otherwise the main user's (yritysovi.h).
                const OmanTiedostonKirjoitus purku(gJuurenPolku + kohde);
                // purku is a local of the loop body, so it is alive for the whole write and gone
                // before the next pair.
                KirjoitaTavut(gJuurenPolku + kohde, LueTavut(gJuurenPolku + lahde));
                vaihe = QStringLiteral("4. x:") + kuvaus;
            }
        },
        &vaihe);
}
