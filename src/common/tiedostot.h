#pragma once
// The data root and the file and folder primitives. Paths use "/"; folders
// returned without a closing "/" unless a routine says so. A path's case is
// never changed.
//
// The data root holds the program settings, the dictionaries, the error log
// and one folder per company. It is found once: the redirect file
// "ainehake.oma" (beside the program, else in ~/.config/tamlor/) may name
// another folder on its first line: "*" the user's documents folder (home
// when there is none), "*name" a folder under home, a text with %VAR% names
// expanded, or a plain path. Without a redirect, or when the named folder
// does not exist, the data root is "Tamlor" in the user's home folder,
// created when missing. Once the start-up (or a test) has set gJuurenPolku,
// that is the data root.
#include <QString>

QString fe_apppath();
// Sets the data root (start-up and tests): also gJuurenPolku with a closing "/".
void AsetaDatajuuri(const QString& polku);
// Forgets the data root, so the next fe_apppath finds it again.
void UnohdaDatajuuri();
// The data root that a redirect file's first line names, or the empty text
// when it names none (empty line); the folder need not exist.
QString DatajuuriOhjauksesta(const QString& ensimmainenRivi);

// Sets gVersio, the program's version date.
void AsetaVersio();

QString GetEnvVar(const QString& nimi);
// A folder path with its environment variables replaced by their values,
// written either way: %NAME%, $NAME or ${NAME} (an unknown name by nothing).
QString fe_MuodostaHakemistopolkuEnv(const QString& polku);
// The temporary folder with a closing "/".
QString fe_TempHakemisto();

// Creates every missing folder of an absolute path.
void se_LuoKokoPolku(const QString& polku);
// True when an ordinary, not hidden file matches (wildcards * and ? allowed in the name).
bool fe_OnkoTiedosto(const QString& polku);
bool fe_OnkoHakemisto(const QString& polku);
// True when the folder exists after the attempt; false also when it existed already.
bool fe_LuoHakemisto(const QString& polku);
bool fe_OnkoHakemistoSaatavilla(const QString& polku);
bool fe_VoikoAvata(const QString& polku);

// Copies a file, replacing the target atomically.
void se_KopioiTiedosto(const QString& lahde, const QString& kohde);
// The same; with `korvaa` false an existing target is a failure.
void se_KopioiTiedosto2(const QString& lahde, const QString& kohde, bool korvaa = true);
// The whole file read through the file layer (judged as the user's read,
// kirjoituskohde.h): a refusal is thrown as it is, any other failure as
// Virhe (TiedostoaEiLoydy) with the routine's own message `viesti`.
QByteArray LueTiedostonTavut(const QString& polku, const QString& viesti);
// True when the file is gone (also when there was none); unless `hiljaa` is 1
// a failure is shown. A place the user may not change is not touched: false,
// and unless `hiljaa` is 1 the refusal is shown.
bool fe_PoistaTiedosto(const QString& polku, int hiljaa = 0);
// Removes an empty folder.
bool fe_PoistaHakemisto(const QString& polku);
// Moves a file to another name. An existing target is replaced (atomically)
// when `korvaa`, otherwise the move fails. Where a rename cannot cross file
// systems, the file is copied, the copy's size checked, and only then the
// original removed; a failed step leaves the original in place. Throws Virhe.
void SiirraTiedosto(const QString& lahde, const QString& kohde, bool korvaa = false);

QString fe_PaljasTiedosto(const QString& polku);         // after the last "/"
QString fe_PaljasHakemisto(const QString& polku);        // before the last "/"
QString fe_PaljasHakemistoKenolla(const QString& polku); // before the last "/", plus "/"
QString fe_HakemistoOsa(const QString& polku);           // up to and including the last "/"
QString fe_PolunTiedostoOsa(const QString& polku);       // after the last "/"
// Without the extension of the last path component: "/a/data.old/kausi"
// stays as it is, "/a/kausi.qop" gives "/a/kausi".
QString fe_eiext(const QString& polku);

// The name the entry `nimi` has in the folder `kansio` when it is looked up
// without regard to letter case: `nimi` itself when it is there, else the
// first entry whose name is the same ignoring case, else `nimi`.
QString NimiKansiossa(const QString& kansio, const QString& nimi);

// One rule for the name of a new company folder or period file (`nimi`, no
// folder part) in the folder `kansio`: its base name (the name without the
// extension `tarkenne`, e.g. ".qop", in any case) must not be empty or blank,
// and no entry of the folder may have the same name ignoring letter case. The
// rest of the program finds companies and periods by their names in lower
// case, so "AB26.qop" beside "ab26.qop", or "FIRMA" beside "firma", would be
// the same period or company twice.
enum class UusiNimi { Vapaa, Tyhja, OnJo };
UusiNimi UudenNimenTila(const QString& kansio, const QString& nimi, const QString& tarkenne = QString());

// With a mask: the first matching file name (the name only), the others kept
// for the calls with an empty mask, which return them one by one and then "".
QString fe_dir(const QString& maski = QString());

// The files the program ships (dictionaries, model charts, templates) lie
// in the folder "data" beside the program; tests may point elsewhere.
// Ends with "/".
QString fe_ToimitetutTiedostot();
void AsetaToimitetutTiedostot(const QString& kansio);
// Puts the shipped file of that name into the data root when the data root
// lacks it; a file already there, the user's own, is never replaced. True
// when the data root has the file afterwards. Throws Virhe when the copy fails.
bool se_AsennaToimitettuTiedosto(const QString& nimi);

// Clears the read-only mark of the files in the data root and directly in its folders.
void se_PoistaKirjoitussuojaus();
// Clears the read-only mark of the files directly in each folder (not in
// their subfolders); throws Virhe(LupaEvatty) naming the first file that
// stays read-only.
void PoistaKansioidenKirjoitussuojaus(const QStringList& kansiot);
