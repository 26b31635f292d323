#include "cli/ExportRun.h"

#include "app/PictureExport.h"
#include "app/Unit1.h"
#include "canvas/SavedFile.h"

#include <QDir>


#include <cstdio>
#include <vector>

int exportPictures(const CommandLine& command)
{
    const QString folder = command.folder;
    if (!makeOutputFolder(folder))
        return 1;
    struct Selection {
        int n, l, m;
    };
    std::vector<Selection> selections;
    if (command.n) {
        selections.push_back({ *command.n, *command.l, *command.m });
    } else {
        for (int n = 1; n <= 4; ++n)
            for (int l = 0; l < n; ++l)
                for (int m = 0; m <= l; ++m)
                    selections.push_back({ n, l, m });
    }

    TForm1 form;
    Form1 = &form;
    form.start();
    int done = 0;
    for (const Selection& s : selections) {
        form.select(s.n, s.l, s.m);
        form.Button1Click();
        std::vector<pictures::Pane> panes;
        for (const pictures::PanePlace& entry : pictures::kPanes)
            panes.push_back(entry.pane);
        panes.push_back(pictures::Pane::All);
        for (pictures::Pane pane : panes) {
            const QString path = QDir(folder).filePath(pictures::fileStem(s.n, s.l, s.m, pane) + QStringLiteral(".png"));
            QString reason;
            if (!files::savePng(pictures::enlarged(form.paneImage(pane), command.scale), path, &reason)) {
                complainCannotWrite(path, reason);
                Form1 = nullptr;
                return 1;
            }
        }
        std::printf("[%d/%d] n%d-l%d-m%d\n", ++done, int(selections.size()), s.n, s.l, s.m);
        std::fflush(stdout);
    }
    Form1 = nullptr;
    return 0;
}
