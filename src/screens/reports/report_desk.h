#pragma once

#include "print/reports/report_basics.h"
#include "screens/preview/preview_printer.h"

class QWidget;

namespace torvik {

/// The selection dialogs on the screen.
class ScreenReportDialogs : public ReportDialogs {
public:
    ScreenReportDialogs(Workstation& workstation, QWidget* parent) : workstation_(workstation), parent_(parent) {}

    std::optional<ReleaseSelection> pickReleases(const std::string& caption, const std::string& jobNumber) override;
    bool pickJobs(ProductionChoices& choices, const std::vector<JobRecord>& jobs, bool jobsOnly) override;

private:
    Workstation& workstation_;
    QWidget* parent_;
};

/// The big file viewer.
class ScreenReportViewer : public ReportViewer {
public:
    ScreenReportViewer(Workstation& workstation, QWidget* parent) : workstation_(workstation), parent_(parent) {}

    void view(const std::vector<std::string>& lines, const ReportView& view) override;

private:
    Workstation& workstation_;
    QWidget* parent_;
};

/// What a report started from a screen reaches: the preview, the viewer and the dialogs over `parent`.
class ScreenReportDesk {
public:
    ScreenReportDesk(Workstation& workstation, QWidget* parent)
        : printer_(workstation, parent), viewer_(workstation, parent),
          dialogs_(workstation, parent), desk_{workstation, printer_, viewer_, dialogs_} {}

    operator ReportDesk&() { return desk_; }

private:
    PreviewPrinter printer_;
    ScreenReportViewer viewer_;
    ScreenReportDialogs dialogs_;
    ReportDesk desk_;
};

} // namespace torvik
