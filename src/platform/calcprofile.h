#pragma once
// The LibreOffice profile ("user installation") of a Calc of the program.
//
// Each user has one profile of the program, made once in the per-user
// folder, so that Calc starts from a ready profile. A profile in use holds a
// lock (flock) on its file ".morva-em-uso": the program takes it and its
// office inherits it, so the lock lasts while either lives and goes with
// them, also when they are killed. A run that finds the per-user profile
// locked makes a profile of its own in the temporary folder
// ("morva-calc-XXXXXX"), removed when its office ends; those that killed
// runs left are removed by the next start, and so are the sockets of the
// pipes through which their offices were reached.

#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

class CalcProfile {
public:
    // The per-user profile when no live run uses it, else a new temporary
    // one; null with the reason in *error when neither can be made.
    static std::unique_ptr<CalcProfile> acquire(QString* error);
    // Releases the lock; a temporary profile is removed unless kept.
    ~CalcProfile();
    CalcProfile(const CalcProfile&) = delete;
    CalcProfile& operator=(const CalcProfile&) = delete;

    QString path() const { return m_path; }
    // The descriptor of the lock, for the office to inherit.
    int lockDescriptor() const { return m_lock; }
    bool isTemporary() const { return m_temporary; }
    // A file name in the profile for Calc to write a workbook to before it is
    // copied to its place (removed by the caller).
    QString stagingFile();
    // The office stays with the user after the program lets it go: its
    // temporary profile stays too (its lock goes with the office).
    void keepForOffice() { m_kept = true; }

private:
    CalcProfile(QString path, int lock, bool temporary);

    QString m_path;
    int m_lock;
    bool m_temporary;
    bool m_kept = false;
};

// The per-user profile's folder ("" when there is no per-user folder).
QString perUserCalcProfile();
// Whether two paths name the same profile folder.
bool isSameCalcProfile(const QString& a, const QString& b);
// Whether `path` is a profile of this program (the per-user one or one of
// the temporary ones).
bool isProgramCalcProfile(const QString& path);
// Whether a live run (a program or its office) uses the profile.
bool calcProfileInUse(const QString& path);
// Removes the temporary profiles that no live run uses.
void removeStaleCalcProfiles();

// The folders where LibreOffice makes the sockets of its pipes: /tmp, and
// /var/tmp when /tmp takes no files.
QStringList officePipeFolders();
// Removes, from `folders`, the sockets of the pipes of this program's
// offices ("OSL_PIPE_<uid>_morva_calc_<pid>_...") that a killed run left: the
// user's own, of a program that no longer runs, on which no office listens.
// Every other file stays.
void removeStaleOfficePipes(const QStringList& folders = officePipeFolders());

} // namespace platform
