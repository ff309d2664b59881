#include "statements/tptoiminnot.h"

#include "output/formTGtuloste.h"
#include "output/formTabTuloste.h"
#include "common/globals.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/toiminnot.h"
#include "statements/formBudjetti.h"
#include "statements/formNollarivit.h"
#include "periods/kustannuspaikkaerittely.h"
#include "statements/frmKustp.h"
#include "statements/frmKustpVertailu.h"
#include "statements/kustprekisteri.h"
#include "statements/formTpVertailu.h"
#include "statements/formTpOtsikot.h"
#include "statements/frmTaseEnsin.h"
#include "statements/tpasetusikkunat.h"
#include "statements/tptilinavaus.h"
#include "statements/tpkuluvakausi.h"
#include "statements/tpruutu.h"
#include "statements/tpvertailu.h"

#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

namespace {

// The connection of the shown statement; it lives as long as its window.
std::unique_ptr<Tietokanta> ruudunYhteys;

void SuljeRuutu()
{
    Unload(QStringLiteral("formTGtuloste"));
    ruudunYhteys.reset();
}

// Shows a working window in its normal state with its top left corner at
// `paikka` of the main window's MDI area, leaving the other windows' states
// as they are: a maximised window behind it stays maximised, where the area
// would otherwise maximise the new one in its place or restore the one behind.
void NaytaTavallisena(PaaikkunaRunko& p, Tyoikkuna* ikkuna, QPoint paikka)
{
    QMdiArea* alue = p.MdiAlue();
    const bool ennen = alue->testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    alue->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    ikkuna->Show();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(ikkuna->parentWidget()); sub && sub->mdiArea() == alue) {
        if (sub->isMaximized() || sub->isMinimized()) sub->showNormal();
        sub->move(paikka);
        p.MahdutaNakyviin(ikkuna);
        sub->raise();
    }
    alue->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, ennen);
}

void NaytaRuudulla(const QString& tiedosto, int sarakkeita)
{
    SuljeRuutu();
    ruudunYhteys = Tietokanta::Avaa(tiedosto, true);
    auto* w = new formTGtuloste;
    QObject::connect(w, &QObject::destroyed, [] { ruudunYhteys.reset(); });
    w->setWindowTitle(QStringLiteral("Tilinpäätös ruudulle"));
    w->gridTuloste->PoistaSarakkeet();
    for (int k = 1; k <= sarakkeita; ++k) {
        const QString kentta = QStringLiteral("Sarake %1").arg(k);
        DataGridSarake& s = w->gridTuloste->LisaaSarake(kentta, kentta, k == 1 ? 4000 : 2000);
        if (k > 1) s.SetAlignment(dbgRight);
    }
    w->Sido(std::make_unique<Tietue>(*ruudunYhteys, QStringLiteral("Tilinpäätös ruudulle"), TietueTyyppi::Snapshot));
    // The texts' column as wide as its longest text, so a long heading
    // ("VOITTO (TAPPIO) ENNEN TILINPÄÄTÖSSIIRTOJA JA VEROJA") shows whole.
    {
        const QFontMetrics mitat(w->gridTuloste->font());
        int leveys = 0;
        Lukija l(*ruudunYhteys, QStringLiteral("SELECT \"Sarake 1\" FROM \"Tilinpäätös ruudulle\""));
        while (l.Seuraava()) leveys = std::max(leveys, mitat.horizontalAdvance(l.Teksti(0)));
        DataGridSarake& teksti = w->gridTuloste->Columns(0);
        const double tarve = w->gridTuloste->PikselitTwipeiksi(leveys + mitat.horizontalAdvance(QStringLiteral("MM")));
        if (tarve > teksti.Width()) teksti.SetWidth(tarve);
    }
    // As wide as the main window's inner area, at its left edge, over the
    // journal, which keeps its state (a maximised journal stays maximised).
    if (PaaikkunaRunko* p = Paaikkuna()) {
        NaytaTavallisena(*p, w, QPoint(0, 0));
    } else {
        w->Show();
        AsetaIkkunanTila(w, vbNormal);
    }
}

template <class T>
void modaali()
{
    auto* w = new T;
    w->Show(vbModal);
    Unload(w);
}

}  // namespace

void RekisteroiTilinpaatoksenToiminnot()
{
    AsetaTpRuudunNayttaja(NaytaRuudulla);
    AsetaTpRuudunSulkija(SuljeRuutu);
    AsetaToiminto(QStringLiteral("TpKuluvaKausiRuutu"), [](const QString&) { TpKuluvaKausiRuudulle(KysyTpOtsikot); });
    AsetaToiminto(QStringLiteral("formNollarivit"), [](const QString&) { modaali<formNollarivit>(); });
    AsetaToiminto(QStringLiteral("frmTaseEnsin"), [](const QString&) { modaali<frmTaseEnsin>(); });

    // The statement of the period on paper (also the month-end run's, which
    // sets its headings and frame and asks nothing), on the clipboard and
    // in a text file.
    AsetaToiminto(QStringLiteral("TpKuluvaKausiPaperi"), [](const QString&) { TpKuluvaKausiPaperille(KysyTpOtsikot); });
    // The month-end run's row: "TpKuluvaKausi" with the destination "paperi".
    AsetaToiminto(QStringLiteral("TpKuluvaKausi"), [](const QString& kohde) {
        if (kohde.isEmpty() || kohde == QLatin1String("paperi"))
            TpKuluvaKausiPaperille(KysyTpOtsikot);
        else if (kohde == QLatin1String("ruutu"))
            TpKuluvaKausiRuudulle(KysyTpOtsikot);
        else
            TpKuluvaKausiTekstina(kohde);
    });
    AsetaToiminto(QStringLiteral("TpKuluvaKausiLeikeTab"),
                  [](const QString&) { TpKuluvaKausiTekstina(QStringLiteral("leikeTab")); });
    AsetaToiminto(QStringLiteral("TpKuluvaKausiLevyTasa"),
                  [](const QString&) { TpKuluvaKausiTekstina(QStringLiteral("levyTasa")); });

    // The opening balances: "paperi", "ruutu", "leikeTab" or "tasePaperi".
    AsetaToiminto(QStringLiteral("TpTilinavaus"), [](const QString& kohde) {
        if (kohde == QLatin1String("tasePaperi"))
            TpTilinavausTasePaperille(KysyTpTaseOtsikko);
        else
            TpTilinavausValikosta(kohde, KysyTpOtsikot);
    });
    AsetaToiminto(QStringLiteral("TpTilinavausTase"), [](const QString&) { TpTilinavausTasePaperille(KysyTpTaseOtsikko); });

    // The settings windows.
    AsetaToiminto(QStringLiteral("formTpSaraOtsikot"), [](const QString&) { modaali<formTpSaraOtsikot>(); });
    AsetaToiminto(QStringLiteral("formTsltaseFontti"), [](const QString&) { modaali<formTsltaseFontti>(); });
    AsetaToiminto(QStringLiteral("frmFonttiMuita"), [](const QString&) { modaali<frmFonttiMuita>(); });
    AsetaToiminto(QStringLiteral("formSivunumerot"), [](const QString&) { modaali<formSivunumerot>(); });
    AsetaToiminto(QStringLiteral("formRahaots"), [](const QString&) { modaali<formRahaots>(); });
    AsetaToiminto(QStringLiteral("frmMaaritaSivunumero"), [](const QString&) { modaali<frmMaaritaSivunumero>(); });

    // The comparison statement: "kaksi rinnan" (or gTpKaksiRinnan set by the
    // month-end run) opens it with this period and the previous one side by side.
    AsetaToiminto(QStringLiteral("PoimiYritystenTiedotTpVert"), [](const QString&) { PoimiYritystenTiedotTpVert(); });
    AsetaToiminto(QStringLiteral("formTpVertailu"), [](const QString& arg) {
        Unload(QStringLiteral("formTpVertailu"));
        PoimiYritystenTiedotTpVert();
        if (gPeruttu != 0) return;
        auto* w = new formTpVertailu(arg == QLatin1String("kaksi rinnan") || gTpKaksiRinnan != 0);
        w->Show(vbModal);
    });

    // The cost-centre register: made when a company opens; its windows.
    AsetaToiminto(QStringLiteral("AlustaKustpPakko"), [](const QString&) { AlustaKustpPakko(); });
    AsetaToiminto(QStringLiteral("frmKustpPerustaminen"), [](const QString&) { modaali<frmKustpPerustaminen>(); });
    AsetaToiminto(QStringLiteral("frmKustpPakko"), [](const QString&) { modaali<frmKustpPakko>(); });
    AsetaToiminto(QStringLiteral("KustpNopea"), [](const QString&) { KustpNopea(); });
    // The period split names each part by the register's text for its code.
    AsetaErittelynKoukut({[](const QString& koodi) { return KustpTilikaudenNimeen(koodi); }, {}, {}});
    // A budget period's one journal split into months.
    AsetaToiminto(QStringLiteral("formBudjetti"), [](const QString&) { AvaaBudjetinJako(); });

    // The text printout window over the screen-listing file; the argument is its caption.
    AsetaToiminto(QStringLiteral("formTabTuloste"), [](const QString& otsikko) { NaytaTabTuloste(otsikko); });
}
