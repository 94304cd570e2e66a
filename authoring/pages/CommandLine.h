// The grammar of the program's command line, without a window:
//
//   quillora PROJECT.qlp
//   quillora [MODE:BASE] [-o OUTPUT] [-t TITLE] FILE ...
//
// A mode argument is one whose first ":" is its fourth character: "ADD:" or
// "CON:" (any case) set the run's mode, other letters leave it, and such an
// argument that names an existing file is that file; in every case the text
// after the colon is the base folder of the file arguments that follow (the
// program folder when empty). A file argument that is not absolute is
// joined to the base in every mode but the plain one, and the base then
// moves to the file's folder. Arguments beginning with "-o" and "-t" (either
// case: "-out", "-Title") ask for the output folder and the book title, so
// a file named "-Tour.pdf" is given as "./-Tour.pdf". Each argument is tried
// in this order: an "-o" option, the awaited output folder, a "-t" option,
// the awaited title, a file. So "-o" takes the next argument whatever it
// looks like, while "-t" waits past "-o" and "-t" options: "-t -o x.pdf"
// gives the output folder "x.pdf" and no title, and "-t -T x.pdf" the title
// "x.pdf". An awaited folder or title is never a mode argument. A switch
// still waiting for its value when the arguments end is kept in
// SwitchesWithoutValue: the run says so and does nothing ("a.pdf
// -Tutorial.pdf" would otherwise drop the file silently). A file of a
// kind no importer takes is left out and turns the run to kNoCommandLine:
// later files are joined to the base, and the book is published into a
// sub-folder named after it. "--" (unless it is the awaited folder or title)
// ends the options and mode arguments: every argument after it is a file.
// "XYZ:FOLDER" (other letters) keeps the mode and sets only the base, which
// a plain run uses only once a left-out file has turned it to kNoCommandLine.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// FCommandLineMode values.
enum TCommandLineMode { kNoCommandLine = 0, kAddRun = 1, kConvertRun = 2, kPlainRun = 3 };

// A "-o" or "-t" switch that no value followed.
struct TSwitchWithoutValue
{
    QString Argument;      // as given ("-Tutorial.pdf")
    char Letter = 't';     // 'o': an output folder was awaited, 't': a title
    QString ExistingFile;  // the file the argument names, when one exists
};

struct TCommandLine
{
    bool HasItem = false;       // an argument other than a mode argument was met
    int Mode = kPlainRun;
    QStringList Files;          // accepted source files, in argument order
    QStringList Unsupported;    // source arguments of a kind no importer takes
    bool HasOutputFolder = false;
    QString OutputFolder;       // as given
    bool HasTitle = false;
    QString Title;
    QList<TSwitchWithoutValue> SwitchesWithoutValue;  // left waiting at the end
};

// True when the first argument names a project file (".qlp", any case): the
// run opens it and looks at no other argument.
bool IsProjectArgument(const QString &argument);

// The arguments after the program name; programFolder ends with "/".
TCommandLine ParseCommandLine(const QStringList &arguments, const QString &programFolder);

// Why the run does nothing: each switch without a value, and how to name a
// file of that name. Empty when every switch had its value.
QString SwitchesWithoutValueText(const TCommandLine &line);

// "--help" / "-h" and "--version" as the first argument: the program prints
// the text and ends without a window.
enum class TInfoRequest { None, Help, Version };
TInfoRequest InfoRequest(const QStringList &arguments);
QString CommandLineHelp();
