#pragma once
// Per-user files and the user options.
//
// Several users may run the program on one data root, so what belongs to one
// user (the worker name of the time stamps, the debug-mode marker, work files)
// lies in the per-user folder "tamlorts/" under the user's local drive. The
// local drive is chosen in the user options window frmKayttajakohtainenLevyasema:
// the home folder (optC, the default), the root folder of a mounted volume
// (optMuu with lstLevyasema) or a folder whose %VAR% names are expanded
// (optHakemistopolku with cboHakemistopolku). A choice that does not give an
// absolute folder (an old Windows setting such as "%USERPROFILE%\Documents")
// gives the home folder, so per-user files never land at the file-system root
// or in the current folder.
//
// The options live in "tamlorts.oma" of the data root (form-state format),
// shared by every user of that data root. Routines read them here with the
// window's design defaults; the first read of a run also does what the
// window's load does once: in the hosted cloud it switches the backup offer off
// ("ei" in "varmuus.oma"), and it runs the mouse-wheel check.
//
// The hosted cloud ("MC Pilvi") is marked by "mc" in "tamlorts/pilvi.oma"
// under the home folder, else under the data root; there the user's own drive
// is the home folder and web addresses open in Chrome.
#include <QString>
#include <QStringList>

class DataGrid;

struct Kayttajaasetukset {
    enum class Levyasema { Koti, Muu, Hakemistopolku };
    enum class Muistio { Notepad, TamlorMuistio, SijaanOhjelma, OmaIkkuna };
    Levyasema levy = Levyasema::Koti;
    QString levyasema;       // lstLevyasema: a volume's root folder
    QString hakemistopolku;  // cboHakemistopolku, unexpanded
    Muistio muistio = Muistio::Notepad;
    QString sijaanOhjelma;   // txtMuistionSijaanOhjelma
    bool kaytaChromea = false;
    bool tutkiHiirenRulla = true;
    bool lukitseRivikorkeus = false;
};

// The design defaults of the options window's controls.
inline const QString kOletusHakemistopolku = QStringLiteral("%HOME%/Documents");
inline const QString kOletusSijaanOhjelma = QStringLiteral("/usr/bin/gedit");

// Data root + "/tamlorts.oma".
QString KayttajaasetustenTiedosto();
// The saved options with the design defaults, the cloud's own choices applied.
Kayttajaasetukset LueKayttajaasetukset();
// Writes the options window's state lines into the file. The file is one for
// every user of the data root: the drive (where the separate notepad program
// is looked for), the viewer with its program and the browser choice are the
// main user's (asetukset.h), so a named user's save keeps them as stored;
// his other choices are saved. Throws Virhe.
void TallennaKayttajaasetukset(const QStringList& lomakerivit);
// The first read of a run: the cloud's backup switch and the mouse-wheel
// check, once. Every read calls it; the options window calls it on load.
void KayttajaasetuksetEnsiLuku(const Kayttajaasetukset& asetukset);
// Tests: forgets the kept cloud marker and the once-per-run work.
void UnohdaKayttajaasetukset();

// The local drive: a folder without a closing "/" ("/" for the file-system
// root). `nayta`: the home folder is shown ("Kotihakemisto = ...") when it is
// the choice.
QString fe_LokaaliLevyasema(bool nayta = false);
void se_KysyLokaaliLevyasema();
// The per-user folder with a closing "/", made with its whole path when
// missing, itself readable by its owner alone.
QString fe_AikaleimaTyontekijakansio();
QString fe_AikaleimaTyontekijanNimitiedosto();
QString fe_AikaleimaTyontekijanKysymistiedosto();

// The cloud marker by mode: 1 (and any other) the marker ("mc" or empty);
// 4 "ehkämc" when the program runs under a remote desktop, else empty;
// 5 writes "mc" into "tamlorts/pilvi.oma" under home and reads it back:
// "mc", or "ei onnistunut".
QString fe_pilvi(int tapa);

// Debug mode is kept per user: "debug.oma" in the per-user folder.
bool fe_OnkoDebugTila();
void se_TallennaDebugTila(int lippu);
void se_VaihdaDebugTila();

// The mouse-wheel check. The toolkit handles the wheel itself, so there is no
// helper program to look for: the check only marks itself done for the run.
void se_HiirenRullaApu();
bool HiirenRullaTutkittu();

// Sets the grid's row height (se_AsetaRivikorkeus) when the user options
// lock row heights (chkLukitseRuudukkojenRivikorkeus, only ever ticked in the file).
void se_LukitseRivikorkeus(DataGrid* grid, double korkeus);
