#pragma once

#include "core/settings/detailing_settings.h"
#include "core/settings/printout_settings.h"

#include <string>

namespace torvik {

/// What the lines of PARMS.TXT say. Each member starts as a blank line leaves it; which line sets
/// it is in suite_preference_table.cpp. A letter is NUL when its line is blank. The drives, the jobs' and releases'
/// screens, the customer styles and the database are here, with what this run of the program chose; how bars are
/// entered and worked out is in `DetailingSettings`, and how the printouts look in `PrintoutSettings`.
///
/// A screen may change a member for the time being: the next application of the preferences sets
/// it again. To change one for good, see `changePreference`.
struct Settings : DetailingSettings, PrintoutSettings {
    // Drives, folders and shared files
    std::string systemDrive = "C:";
    std::string systemFolder = "C:\\QUENRA\\SYSTEM\\";
    std::string miscFolder = "C:\\QUENRA\\SYSTEM\\misc\\";
    std::string cadSystemFolder = "C:\\QUENRA\\SYSTEM\\ACAD\\";
    /// The text file that reports write and the viewers show.
    std::string reportFile = "C:\\QUENRA\\SYSTEM\\misc\\TEMP.TXT";
    std::string dataDrive = "C:";
    bool readOnlyMode = false;
    std::string nameTableFile;
    std::string detailerDrive;
    bool nameTableLayoutA = false;
    bool nameTableLayoutB = false;
    bool localCopyMode = false; ///< Work on local copies of network files
    std::string asaFolder = "c:\\asafiles";
    bool keepDeletedFiles = true;
    bool pricingFolderOnData = false;
    bool askAlternateDataDrive = false;
    std::string alternateDriveStart;
    bool rivavivirBackupAlways = false;
    bool zipSpeedup = false;
    std::string zipWorkDrive;

    // The jobs and releases screens
    bool releaseSortDescending = true;
    bool jobSortDescending = true;
    bool contractorFirst = false;
    bool rivavivirLocking = false;
    bool clearLocksOnce = false;
    bool releaseDefaults = false; ///< Offer defaults for a new release
    std::string releaseDefaultGrade;
    bool threeCharJobNumber = false;
    bool releaseListingDwgColumn = false;
    bool releaseReportOrderNumber = false;
    bool releaseNumberCheck = false;
    char defaultSizeMode = '\0';
    char defaultLengthMode = '\0';
    bool fiveCharJobNumber = false;
    bool releaseExtraColumns = false;
    std::string defaultStockLengths;
    bool savedGridLayouts = false;
    bool releaseNumberNoDash = false;
    std::string wordProcessorFolder;
    bool jobSortQuestion = false;
    int jobNumberLimit = 0;
    bool releaseSortLock = false;
    bool jobSortLock = false;
    bool releaseShipperLoadCols = false;
    bool tagReleaseRenameLock = false;
    int nextOrderNumber = 0;
    std::string barListForbiddenSuffix;
    int screenGridRows = 25;
    bool rsReleaseSubtract = false;
    std::string defaultMaterialCode;

    // Customer styles
    int companyStyle = 0;
    bool companionJobCheck = false; ///< Company style 4 with its job-check program
    int customerCode = 0;
    bool customerCodeTwenty = false;
    int customerStyleNumber = 0;
    bool customerStyle101 = false;
    bool customerStyle102 = false;

    // Database, job tracker and support keywords
    std::string keywords;
    bool eraseDuplicatesAtStart = false; ///< ERASEDUPLICATES
    bool validCopyAtStart = false;       ///< VALIDDATANDDETCOPYTOFOLDER
    bool rebuildDatabase = false;        ///< REBUILDDATABASE
    bool debugEdb = false;               ///< DEBUGEDB
    bool debugTrace = false;             ///< DEBUGTRACE
    bool debugJtm = false;               ///< DEBUGJTM
    bool edbUsing = false;
    bool edbOneTimeCreate = false;
    bool edbDualWrite = false;
    bool edbReadFromFlatFiles = false;
    /// The database user, whose preference values and locks the database keeps by that name. Nothing in the program
    /// gives one, so it stays blank.
    std::string edbUserName;
    bool jobTrackerInUse = false;
    std::string jobTrackerUrl;
    bool jobTrackerInit = false;
    std::string jobTrackerPrinter;
    bool jobTrackerQrCodeOnStub = false;

    // What was chosen in this run of the program; no application of the preferences undoes it
    bool readOnlyForSession = false;   ///< The start-up question was answered Yes
    bool jobTrackerSessionOff = false; ///< The tracker's login was given up
    bool alternateDriveAsked = false;
    int barListCoatingChoice = 0;   ///< The bars last chosen for a bar list of customer style 101
    std::string alternateDataDrive; ///< "X:", or empty while none is chosen
    bool applied = false;           ///< The preferences have been applied at least once

    /// Whether jobs, releases and bar lists are kept in the database.
    bool edbInUse() const { return edbUsing && !edbOneTimeCreate; }

    /// Saves nothing from now until the program ends, whatever the preferences say.
    void holdReadOnly() { readOnlyMode = readOnlyForSession = true; }

    bool operator==(const Settings&) const = default;
};

} // namespace torvik
