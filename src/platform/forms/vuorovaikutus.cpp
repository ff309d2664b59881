// The Qt implementation of the interaction interface: message boxes with
// Finnish buttons, a small input dialog and the file, folder, printer and font
// dialogs. It is in use whenever no other implementation has been installed.
#include "platform/forms/vuorovaikutus.h"
#include "platform/forms/valinnantarkistus.h"

#include "common/globals.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vieritys.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/printer/tulostin.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/saie.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QColorDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QRegularExpression>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

class QtVuorovaikutus final : public Vuorovaikutus {
public:
    int MsgBox(const QString& teksti, int tyyli, const QString& otsikko) override;
    QString InputBox(const QString& kehote, const QString& otsikko, const QString& oletus, bool* peruttu) override;
    QString AvaaTiedosto(const QString& otsikko, const QString& kansio, const QString& suodatin) override;
    QString TallennaTiedosto(const QString& otsikko, const QString& oletus, const QString& suodatin) override;
    QString ValitseKansio(const QString& otsikko, const QString& kansio) override;
    QString ValitseTulostin(const QString& nykyinen) override;
    bool ValitseFontti(FonttiValinta& fontti) override;
    bool ValitseVari(qint64& vari) override;
    void Tilarivi(const QString& teksti) override { AsetaTilapaneeli(panlOhje, teksti); }
};

struct Tila {
    QtVuorovaikutus qt;
    Vuorovaikutus* asennettu = nullptr;
    ValinnanTarkistus tarkistus = nullptr;
    bool evatty = false;  // the latest dialog's choice was refused
};
Tila& tila()
{
    static Tila t;
    return t;
}

// Where a file dialog opens: the folder asked for when the user may open it,
// else the open company's folder (the data root before a company is open),
// keeping the file name of a save dialog's proposal.
QString Aloituspaikka(const QString& alku, bool tiedostonimi)
{
    const QString oma = !gTyoKansio.isEmpty() ? gTyoKansio : gJuurenPolku;
    if (alku.trimmed().isEmpty()) return oma;
    const QFileInfo f(alku);
    const QString kansio = tiedostonimi && !f.isDir() ? f.path() : alku;
    const bool kansioAnnettu = tiedostonimi ? alku.contains(QLatin1Char('/')) : true;
    if (kansioAnnettu && (!tila().tarkistus || tila().tarkistus(kansio).isEmpty())) return alku;
    if (oma.isEmpty()) return alku;
    return tiedostonimi && !f.isDir() ? QDir(oma).filePath(f.fileName()) : oma;
}

// Qt's own file dialog remembers the folders it visited in the user's
// settings file shared by every program ("QtProject", group "FileDialog"),
// and opens the next dialog there. Users of the program share that file, so
// no folder of one is left in it for the next.
void UnohdaKansiohistoria()
{
    QSettings asetukset(QSettings::UserScope, QStringLiteral("QtProject"));
    asetukset.beginGroup(QStringLiteral("FileDialog"));
    asetukset.remove(QStringLiteral("history"));
    asetukset.remove(QStringLiteral("lastVisited"));
}

QString Otsikko(const QString& otsikko)
{
    return otsikko.isEmpty() ? OletusOtsikko() : otsikko;
}

// A file dialog's choice, the dialog's traces removed, through the check.
QString Valinta(Vuorovaikutus& ui, const QString& valittu)
{
    UnohdaKansiohistoria();
    return TarkistettuValinta(ui, valittu);
}

// What a file dialog lists: only the files and folders the check lets the
// user choose. The names in another company's folder are that company's
// information, so a refused folder is not shown at all, and a folder reached
// by typing its path lists nothing, as each entry is judged by its own path.
// The dialog asks again whenever it sorts or a file's details change, so
// each path is judged once per dialog.
class SallitutPolut final : public QSortFilterProxyModel {
public:
    SallitutPolut(ValinnanTarkistus tarkistus, QObject* omistaja)
        : QSortFilterProxyModel(omistaja), tarkistus_(tarkistus)
    {
    }

    // The list keeps the order the file system model sorts in (folders
    // first), as the dialog without a filter shows it.
    void sort(int sarake, Qt::SortOrder jarjestys) override
    {
        if (sourceModel()) sourceModel()->sort(sarake, jarjestys);
    }

protected:
    bool filterAcceptsRow(int rivi, const QModelIndex& ylempi) const override
    {
        const auto* malli = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!malli) return true;
        const QString polku = malli->filePath(malli->index(rivi, 0, ylempi));
        if (polku.isEmpty()) return true;
        auto se = sallitut_.constFind(polku);
        if (se == sallitut_.cend()) se = sallitut_.insert(polku, tarkistus_(polku).isEmpty());
        return *se;
    }

private:
    ValinnanTarkistus tarkistus_;
    mutable QHash<QString, bool> sallitut_;
};

// An open or save dialog goes into a folder whose path the user typed in the
// name box. A folder the check refuses it does not enter: the user is told
// the refusal and stays where he was.
class TarkistavaDialogi final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        if (fileMode() != QFileDialog::Directory && tila().tarkistus) {
            const QString valittu = selectedFiles().value(0);
            const QFileInfo f(directory().filePath(valittu));
            if (!valittu.isEmpty() && f.isDir()) {
                if (const QString este = tila().tarkistus(f.absoluteFilePath()); !este.isEmpty()) {
                    tila().qt.MsgBox(este, vbExclamation, QString());
                    return;
                }
            }
        }
        QFileDialog::accept();
    }
};

// Qt's file dialog is also a small file manager: its right-click menu
// renames and deletes what it lists and makes new folders, the Delete key
// deletes and a name can be edited in place, all on the disk directly and
// past the check, which judges only the file finally chosen. For anyone but
// the main user the dialog only chooses: its model is read-only (no rename,
// delete, edit in place or drop) and the menu entries and the new-folder
// button are taken away.
void VainValitsee(QFileDialog& d)
{
    d.setOption(QFileDialog::ReadOnly);
    for (const char* nimi : {"qt_rename_action", "qt_delete_action", "qt_new_folder_action"})
        if (auto* toiminto = d.findChild<QAction*>(QLatin1String(nimi))) toiminto->setVisible(false);
    if (auto* nappi = d.findChild<QToolButton*>(QStringLiteral("newFolderButton"))) nappi->hide();
}

// Runs a file dialog and returns its choice ("" when cancelled). It is Qt's
// own dialog, not the desktop's: only Qt's can hide what the check refuses.
// `alku` is a folder, or a file whose folder the dialog opens with its name
// proposed.
QString Tiedostodialogi(const QString& otsikko, const QString& alku, const QString& suodatin,
                        QFileDialog::FileMode laji, QFileDialog::AcceptMode tapa)
{
    TarkistavaDialogi d(QApplication::activeWindow());
    d.setOption(QFileDialog::DontUseNativeDialog);
    if (laji == QFileDialog::Directory) d.setOption(QFileDialog::ShowDirsOnly);
    if (tila().tarkistus) d.setProxyModel(new SallitutPolut(tila().tarkistus, &d));
    d.setWindowTitle(Otsikko(otsikko));
    d.setFileMode(laji);
    d.setAcceptMode(tapa);
    if (!suodatin.isEmpty()) d.setNameFilter(suodatin);
    const QFileInfo f(alku.isEmpty() ? QDir::currentPath() : alku);
    if (f.isDir()) {
        d.setDirectory(f.absoluteFilePath());
    } else {
        d.setDirectory(QFileInfo(f.absolutePath()).isDir() ? f.absolutePath() : QDir::currentPath());
        d.selectFile(f.fileName());
    }
    if (!gPaakayttaja) VainValitsee(d);
    if (d.exec() != QDialog::Accepted) return QString();
    return d.selectedFiles().value(0);
}

// A question waits for the user: the busy pointer must not hide the buttons.
struct OsoitinTauolle {
    OsoitinTauolle() { se_TiimalasiTauolle(true); }
    ~OsoitinTauolle() { se_TiimalasiTauolle(false); }
};

// The size of a message shown in a scrolling box.
constexpr QSize kPitkanViestinKoko(640, 560);

QStyle::StandardPixmap KuvakkeenKuva(int kuvake)
{
    return kuvake == vbCritical      ? QStyle::SP_MessageBoxCritical
           : kuvake == vbQuestion    ? QStyle::SP_MessageBoxQuestion
           : kuvake == vbExclamation ? QStyle::SP_MessageBoxWarning
                                     : QStyle::SP_MessageBoxInformation;
}

// The message in a read-only text box that scrolls, the buttons below it,
// the whole within the screen. Answers as the message box does.
int PitkaViesti(const QString& teksti, int tyyli, const QString& otsikko)
{
    QDialog d(QApplication::activeWindow());
    d.setObjectName(QStringLiteral("PitkaViesti"));
    d.setWindowTitle(Otsikko(otsikko));
    auto* asettelu = new QVBoxLayout(&d);
    auto* ylla = new QHBoxLayout;
    if (const int kuvake = MsgBoxKuvake(tyyli)) {
        auto* kuva = new QLabel(&d);
        const QStyle* tyyliolio = d.style();
        const int koko = tyyliolio->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &d);
        kuva->setPixmap(tyyliolio->standardIcon(KuvakkeenKuva(kuvake), nullptr, &d).pixmap(koko, koko));
        kuva->setAlignment(Qt::AlignTop);
        ylla->addWidget(kuva);
    }
    auto* txt = new QPlainTextEdit(&d);
    txt->setObjectName(QStringLiteral("txtViesti"));
    txt->setReadOnly(true);
    txt->setPlainText(teksti);
    ylla->addWidget(txt, 1);
    asettelu->addLayout(ylla, 1);
    auto* napisto = new QDialogButtonBox(&d);
    const QList<int> vastaukset = MsgBoxVastaukset(tyyli);
    int vastattu = -1;
    QList<QPushButton*> napit;
    for (int i = 0; i < vastaukset.size(); ++i) {
        auto* n = napisto->addButton(MsgBoxNapinTeksti(vastaukset[i]), QDialogButtonBox::ActionRole);
        QObject::connect(n, &QPushButton::clicked, &d, [&d, &vastattu, i] {
            vastattu = i;
            d.accept();
        });
        napit << n;
    }
    asettelu->addWidget(napisto);
    const int oletus = MsgBoxOletusnappi(tyyli);
    if (oletus < napit.size()) {
        napit[oletus]->setDefault(true);
        napit[oletus]->setFocus();
    }
    d.resize(NaytolleMahtuva(&d, kPitkanViestinKoko));
    d.exec();
    if (vastattu >= 0) return vastaukset[vastattu];
    // Esc or the close box: Cancel where there is one, OK on a plain notice.
    const int peru = vastaukset.indexOf(vbCancel);
    return peru >= 0 ? vbCancel : vastaukset.last();
}

// The message box with its text, icon and buttons; the buttons in the order
// of the answers.
QList<QAbstractButton*> TaytaViesti(QMessageBox& laatikko, const QString& teksti, int tyyli, const QString& otsikko)
{
    laatikko.setWindowTitle(Otsikko(otsikko));
    laatikko.setTextFormat(Qt::PlainText);
    laatikko.setText(teksti);
    laatikko.setIcon(MsgBoxKuvake(tyyli) == vbCritical      ? QMessageBox::Critical
                     : MsgBoxKuvake(tyyli) == vbQuestion    ? QMessageBox::Question
                     : MsgBoxKuvake(tyyli) == vbExclamation ? QMessageBox::Warning
                     : MsgBoxKuvake(tyyli) == vbInformation ? QMessageBox::Information
                                                            : QMessageBox::NoIcon);
    QList<QAbstractButton*> napit;
    for (int v : MsgBoxVastaukset(tyyli)) {
        const auto rooli = v == vbCancel || v == vbAbort ? QMessageBox::RejectRole
                           : v == vbNo                   ? QMessageBox::NoRole
                           : v == vbIgnore || v == vbRetry ? QMessageBox::ActionRole
                                                           : QMessageBox::AcceptRole;
        napit << laatikko.addButton(MsgBoxNapinTeksti(v), rooli);
    }
    return napit;
}

// Whether the message box would not fit the screen (a long list of files,
// long paths that wrap to several lines each). The box lays its text out
// only as it is shown, so a copy of it is shown once off the screen and its
// own size decides; no estimate of the text can disagree with it.
bool EiMahduNaytolle(const QString& teksti, int tyyli, const QString& otsikko)
{
    QMessageBox mitta(QApplication::activeWindow());
    TaytaViesti(mitta, teksti, tyyli, otsikko);
    mitta.setAttribute(Qt::WA_DontShowOnScreen);
    mitta.show();
    const QSize koko = mitta.size().expandedTo(mitta.minimumSize());
    mitta.hide();
    const QSize tila = NaytollaTilaa(&mitta);
    return koko.width() > tila.width() || koko.height() > tila.height();
}

int QtVuorovaikutus::MsgBox(const QString& teksti, int tyyli, const QString& otsikko)
{
    OsoitinTauolle tauko;
    if (EiMahduNaytolle(teksti, tyyli, otsikko)) return PitkaViesti(teksti, tyyli, otsikko);
    QMessageBox laatikko(QApplication::activeWindow());
    const QList<QAbstractButton*> napit = TaytaViesti(laatikko, teksti, tyyli, otsikko);
    const QList<int> vastaukset = MsgBoxVastaukset(tyyli);
    const int oletus = MsgBoxOletusnappi(tyyli);
    if (oletus < napit.size())
        laatikko.setDefaultButton(qobject_cast<QPushButton*>(napit[oletus]));
    // Esc answers Cancel where there is one, and OK on a plain notice.
    const int peru = vastaukset.indexOf(vbCancel);
    if (peru >= 0)
        laatikko.setEscapeButton(napit[peru]);
    else if (vastaukset == QList<int>{vbOK})
        laatikko.setEscapeButton(napit[0]);
    laatikko.exec();
    const int i = napit.indexOf(laatikko.clickedButton());
    if (i >= 0)
        return vastaukset[i];
    return peru >= 0 ? vbCancel : vastaukset.last();
}

QString QtVuorovaikutus::InputBox(const QString& kehote, const QString& otsikko, const QString& oletus,
                                  bool* peruttu)
{
    OsoitinTauolle tauko;
    QDialog d(QApplication::activeWindow());
    d.setWindowTitle(Otsikko(otsikko));
    auto* asettelu = new QVBoxLayout(&d);
    auto* lbl = new QLabel(kehote, &d);
    lbl->setTextFormat(Qt::PlainText);
    lbl->setWordWrap(true);
    auto* txt = new QLineEdit(oletus, &d);
    // Wide enough for the proposed text (a printout's title) where the
    // screen has room; a longer one shows its beginning. All of it is
    // selected, so typing replaces it.
    const QMargins reunat = asettelu->contentsMargins();
    const int tilaa = NaytollaTilaa(&d).width() - reunat.left() - reunat.right();
    txt->setMinimumWidth(std::min(txt->fontMetrics().horizontalAdvance(oletus + QStringLiteral("MM")), tilaa));
    txt->setSelection(int(oletus.size()), -int(oletus.size()));
    auto* napit = new QDialogButtonBox(&d);
    napit->addButton(MsgBoxNapinTeksti(vbOK), QDialogButtonBox::AcceptRole)->setDefault(true);
    napit->addButton(MsgBoxNapinTeksti(vbCancel), QDialogButtonBox::RejectRole);
    QObject::connect(napit, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(napit, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    asettelu->addWidget(lbl);
    asettelu->addWidget(txt);
    asettelu->addWidget(napit);
    const bool ok = d.exec() == QDialog::Accepted;
    if (peruttu)
        *peruttu = !ok;
    return ok ? txt->text() : QString();
}

QString QtVuorovaikutus::AvaaTiedosto(const QString& otsikko, const QString& kansio, const QString& suodatin)
{
    OsoitinTauolle tauko;
    return Valinta(*this, Tiedostodialogi(otsikko, Aloituspaikka(kansio, false), QtSuodatin(suodatin),
                                          QFileDialog::ExistingFile, QFileDialog::AcceptOpen));
}

QString QtVuorovaikutus::TallennaTiedosto(const QString& otsikko, const QString& oletus, const QString& suodatin)
{
    OsoitinTauolle tauko;
    return Valinta(*this, Tiedostodialogi(otsikko, Aloituspaikka(oletus, true), QtSuodatin(suodatin),
                                          QFileDialog::AnyFile, QFileDialog::AcceptSave));
}

QString QtVuorovaikutus::ValitseKansio(const QString& otsikko, const QString& kansio)
{
    OsoitinTauolle tauko;
    return Valinta(*this, Tiedostodialogi(otsikko, Aloituspaikka(kansio, false), QString(),
                                          QFileDialog::Directory, QFileDialog::AcceptOpen));
}

QString QtVuorovaikutus::ValitseTulostin(const QString& nykyinen)
{
    OsoitinTauolle tauko;
    QDialog d(QApplication::activeWindow());
    d.setWindowTitle(QStringLiteral("Tulostimen valinta"));
    auto* asettelu = new QVBoxLayout(&d);
    auto* lista = new QListWidget(&d);
    lista->addItems(Tulostimet());
    const auto osuma = lista->findItems(nykyinen, Qt::MatchExactly);
    lista->setCurrentRow(osuma.isEmpty() ? 0 : lista->row(osuma.first()));
    auto* napit = new QDialogButtonBox(&d);
    napit->addButton(MsgBoxNapinTeksti(vbOK), QDialogButtonBox::AcceptRole)->setDefault(true);
    napit->addButton(MsgBoxNapinTeksti(vbCancel), QDialogButtonBox::RejectRole);
    QObject::connect(napit, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(napit, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    QObject::connect(lista, &QListWidget::itemDoubleClicked, &d, &QDialog::accept);
    asettelu->addWidget(lista);
    asettelu->addWidget(napit);
    if (d.exec() != QDialog::Accepted || !lista->currentItem())
        return QString();
    return lista->currentItem()->text();
}

bool QtVuorovaikutus::ValitseVari(qint64& vari)
{
    OsoitinTauolle tauko;
    const quint32 v = static_cast<quint32>(vari);
    const QColor c = QColorDialog::getColor(QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF),
                                            QApplication::activeWindow(), QStringLiteral("Väri"));
    if (!c.isValid())
        return false;
    vari = c.red() + (c.green() << 8) + (static_cast<qint64>(c.blue()) << 16);
    return true;
}

bool QtVuorovaikutus::ValitseFontti(FonttiValinta& fontti)
{
    OsoitinTauolle tauko;
    QFont alku(fontti.nimi);
    if (fontti.koko > 0)
        alku.setPointSizeF(fontti.koko);
    alku.setBold(fontti.lihavoitu);
    alku.setItalic(fontti.kursivoitu);
    alku.setUnderline(fontti.alleviivattu);
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, alku, QApplication::activeWindow(), QStringLiteral("Fontti"));
    if (!ok)
        return false;
    fontti.nimi = f.family();
    fontti.koko = f.pointSizeF();
    fontti.lihavoitu = f.bold();
    fontti.kursivoitu = f.italic();
    fontti.alleviivattu = f.underline();
    return true;
}

}  // namespace

ValinnanTarkistus AsetaValinnanTarkistus(ValinnanTarkistus tarkistus)
{
    const ValinnanTarkistus vanha = tila().tarkistus;
    tila().tarkistus = tarkistus;
    return vanha;
}

QString TarkistettuValinta(Vuorovaikutus& ui, const QString& valinta)
{
    tila().evatty = false;
    if (valinta.isEmpty() || !tila().tarkistus) return valinta;
    const QString este = tila().tarkistus(valinta);
    if (este.isEmpty()) return valinta;
    ui.MsgBox(este, vbExclamation);
    tila().evatty = true;
    return QString();
}

bool ValintaEvattiin()
{
    return tila().evatty;
}

namespace {
// The interface of every thread the program starts (Saie): each question is
// handed to the thread that started it, and so on up to the window thread,
// where only a window may be shown. What a question reads and answers lives
// in the question itself, not in the asker's frame: a stopped owner answers
// at once, neutrally (No/Cancel, an empty text, nothing chosen), while the
// box may still be open.
class SaikeenVuorovaikutus : public Vuorovaikutus {
public:
    int MsgBox(const QString& teksti, int tyyli, const QString& otsikko) override
    {
        return kysy<int>([=] { return UI().MsgBox(teksti, tyyli, otsikko); }, vbCancel);
    }
    QString InputBox(const QString& kehote, const QString& otsikko, const QString& oletus, bool* peruttu) override
    {
        const auto v = kysy<std::pair<QString, bool>>(
            [=] {
                bool p = true;
                const QString t = UI().InputBox(kehote, otsikko, oletus, &p);
                return std::pair(t, p);
            },
            {QString(), true});
        if (peruttu) *peruttu = v.second;
        return v.first;
    }
    QString AvaaTiedosto(const QString& otsikko, const QString& kansio, const QString& suodatin) override
    {
        return kysy<QString>([=] { return UI().AvaaTiedosto(otsikko, kansio, suodatin); }, QString());
    }
    QString TallennaTiedosto(const QString& otsikko, const QString& oletus, const QString& suodatin) override
    {
        return kysy<QString>([=] { return UI().TallennaTiedosto(otsikko, oletus, suodatin); }, QString());
    }
    QString ValitseKansio(const QString& otsikko, const QString& kansio) override
    {
        return kysy<QString>([=] { return UI().ValitseKansio(otsikko, kansio); }, QString());
    }
    QString ValitseTulostin(const QString& nykyinen) override
    {
        return kysy<QString>([=] { return UI().ValitseTulostin(nykyinen); }, QString());
    }
    bool ValitseFontti(FonttiValinta& fontti) override
    {
        const auto v = kysy<std::optional<FonttiValinta>>(
            [=]() -> std::optional<FonttiValinta> {
                FonttiValinta f = fontti;
                if (UI().ValitseFontti(f)) return f;
                return std::nullopt;
            },
            std::nullopt);
        if (v) fontti = *v;
        return v.has_value();
    }
    bool ValitseVari(qint64& vari) override
    {
        const auto v = kysy<std::optional<qint64>>(
            [=]() -> std::optional<qint64> {
                qint64 c = vari;
                if (UI().ValitseVari(c)) return c;
                return std::nullopt;
            },
            std::nullopt);
        if (v) vari = *v;
        return v.has_value();
    }
    void Tilarivi(const QString& teksti) override
    {
        OmistajanSaikeella([=] { UI().Tilarivi(teksti); });
    }

private:
    template <class T>
    static T kysy(std::function<T()> kysymys, T oletus)
    {
        auto vastaus = std::make_shared<std::optional<T>>();
        if (!OmistajanSaikeella([kysymys, vastaus] { *vastaus = kysymys(); }) || !*vastaus) return oletus;
        return **vastaus;
    }
};
}  // namespace

Vuorovaikutus& UI()
{
    if (OnSaie()) {
        static SaikeenVuorovaikutus valittaja;
        return valittaja;
    }
    return tila().asennettu ? *tila().asennettu : tila().qt;
}

Vuorovaikutus* AsetaVuorovaikutus(Vuorovaikutus* uusi)
{
    Vuorovaikutus* vanha = tila().asennettu ? tila().asennettu : &tila().qt;
    tila().asennettu = uusi == &tila().qt ? nullptr : uusi;
    return vanha;
}

QString OletusOtsikko()
{
    if (!gOhjelmanNimi.isEmpty())
        return gOhjelmanNimi;
    return QCoreApplication::applicationName();
}

QList<int> MsgBoxVastaukset(int tyyli)
{
    switch (tyyli & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

int MsgBoxKuvake(int tyyli)
{
    return tyyli & 0x70;
}

int MsgBoxOletusnappi(int tyyli)
{
    return (tyyli & 0x300) >> 8;
}

QString MsgBoxNapinTeksti(int vastaus)
{
    switch (vastaus) {
    case vbOK: return QStringLiteral("OK");
    case vbCancel: return QStringLiteral("Peruuta");
    case vbAbort: return QStringLiteral("Keskeytä");
    case vbRetry: return QStringLiteral("Yritä uudelleen");
    case vbIgnore: return QStringLiteral("Ohita");
    case vbYes: return QStringLiteral("Kyllä");
    case vbNo: return QStringLiteral("Ei");
    default: return QString();
    }
}

QString QtSuodatin(const QString& suodatin)
{
    if (suodatin.trimmed().isEmpty())
        return QString();
    const QStringList osat = suodatin.split(QLatin1Char('|'));
    QStringList tulos;
    for (int i = 0; i < osat.size(); i += 2) {
        QString kuvaus = osat[i].trimmed();
        QStringList kuviot;
        if (i + 1 < osat.size())
            for (const QString& k : osat[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
                if (!k.trimmed().isEmpty())
                    kuviot << k.trimmed();
        if (kuvaus.isEmpty() && kuviot.isEmpty())
            continue;  // a trailing "|" or the empty pair of a closing "||"
        if (kuviot.isEmpty())
            kuviot << QStringLiteral("*");
        const QString lista = kuviot.join(QLatin1Char(' '));
        // Qt reads the patterns from the description's closing parentheses:
        // a description that ends with the same list is kept as it is, one
        // that ends with another list gets the real one in its place.
        static const QRegularExpression loppu(QStringLiteral("\\(([^()]*)\\)\\s*$"));
        const auto m = loppu.match(kuvaus);
        if (!m.hasMatch())
            kuvaus = (kuvaus.isEmpty() ? QString() : kuvaus + QLatin1Char(' ')) + '(' + lista + ')';
        else if (m.captured(1).split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts) != kuviot)
            kuvaus = kuvaus.left(m.capturedStart()) + '(' + lista + ')';
        tulos << kuvaus;
    }
    return tulos.join(QStringLiteral(";;"));
}

void AsennaTulostustiedostonKysyja()
{
    AsetaTulostustiedostonKysyja([](const QString& asiakirja) {
        QString nimi = asiakirja.trimmed();
        nimi.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("-"));
        if (nimi.isEmpty())
            nimi = QStringLiteral("tuloste");
        // In the user's documents folder: the program's working folder may be one the user cannot write.
        return UI().TallennaTiedosto(QStringLiteral("Tulosta PDF-tiedostoon"),
                                     AsiakirjaKansio() + QLatin1Char('/') + nimi + QStringLiteral(".pdf"),
                                     QStringLiteral("PDF-tiedostot (*.pdf)|*.pdf"));
    });
}
