/*
 * Hooks GTK's map signal for every widget and appends one entry per mapped window to the log file.
 * A message dialog gets its title, type, modality, parent, text and buttons. Any other window gets
 * only its title. Each entry is flushed at once, so a test can read the file while the program
 * still runs.
 */
#include "DialogProbe.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Stays null when the variable is unset or the file cannot be opened. No hook is installed then,
// so the writers below never see it null.
std::FILE* logFile = nullptr;

// Control characters written as C escapes, one line per entry.
std::string Escaped(const char* text) {
    std::string result;
    // Only carriage return and line feed are rewritten, so a multi-line message stays on one log
    // line: "a\nb" becomes a\nb with a literal backslash.
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '\r')
            result += "\\r";
        else if (*c == '\n')
            result += "\\n";
        else
            result += *c;
    }
    return result;
}

void DescribeMessageDialog(GtkWidget* dialog) {
    GtkMessageType type = GTK_MESSAGE_OTHER;
    g_object_get(dialog, "message-type", &type, nullptr);
    std::fprintf(logFile, "dialog title=%s\n", gtk_window_get_title(GTK_WINDOW(dialog)));
    // The message type is reduced to error or other, which is all the tests distinguish.
    std::fprintf(logFile, "dialog type=%s modal=%d parent=%s\n",
                 type == GTK_MESSAGE_ERROR ? "error" : "other",
                 gtk_window_get_modal(GTK_WINDOW(dialog)),
                 gtk_window_get_transient_for(GTK_WINDOW(dialog)) == nullptr ? "none" : "some");
    std::fprintf(logFile, "dialog text=%s\n",
                 Escaped(gtk_label_get_text(GTK_LABEL(GTK_MESSAGE_DIALOG(dialog)->label))).c_str());

    // Left to right as they stand on the screen, with their centres in the
    // dialog's own coordinates.
    GList* children =
        gtk_container_get_children(GTK_CONTAINER(gtk_dialog_get_action_area(GTK_DIALOG(dialog))));
    std::vector<GtkWidget*> buttons;
    // Only buttons are kept; any other child of the action area is left out.
    for (GList* child = children; child != nullptr; child = child->next)
        if (GTK_IS_BUTTON(child->data)) buttons.push_back(GTK_WIDGET(child->data));
    g_list_free(children);
    auto allocation = [](GtkWidget* widget) {
        GtkAllocation area;
        gtk_widget_get_allocation(widget, &area);
        return area;
    };
    // Allocations are read afresh at each comparison; the order is by the left edge alone.
    std::sort(buttons.begin(), buttons.end(),
              [&](GtkWidget* a, GtkWidget* b) { return allocation(a).x < allocation(b).x; });
    for (GtkWidget* button : buttons) {
        GtkAllocation area = allocation(button);
        // The centre is the allocation's midpoint, rounded down: x 300 and width 85 give 342.
        std::fprintf(logFile, "dialog button=%s default=%d centre=%d,%d\n",
                     gtk_button_get_label(GTK_BUTTON(button)), gtk_widget_has_default(button),
                     area.x + area.width / 2, area.y + area.height / 2);
    }
    std::fprintf(logFile, "dialog end\n");
}

gboolean WindowMapped(GSignalInvocationHint*, guint, const GValue* parameters, gpointer) {
    auto* object = static_cast<GObject*>(g_value_get_object(&parameters[0]));
    // Returning TRUE keeps the hook installed; widgets that are not windows are skipped here,
    // since the hook sees every widget's map.
    if (!GTK_IS_WINDOW(object)) return TRUE;
    if (GTK_IS_MESSAGE_DIALOG(object))
        DescribeMessageDialog(GTK_WIDGET(object));
    else
        std::fprintf(logFile, "mapped %s\n", gtk_window_get_title(GTK_WINDOW(object)));
    std::fflush(logFile);
    return TRUE;
}

}  // namespace

void InstallDialogProbe() {
    const char* path = std::getenv("ZENTRIK_E2E_LOG");
    if (path == nullptr) return;
    logFile = std::fopen(path, "a");
    if (logFile == nullptr) return;
    // A signal is only known once its class has been made.
    g_type_class_ref(GTK_TYPE_WIDGET);
    // Hooking the signal on GtkWidget catches every widget's map, whatever its class; WindowMapped
    // filters.
    g_signal_add_emission_hook(g_signal_lookup("map", GTK_TYPE_WIDGET), 0, WindowMapped, nullptr,
                               nullptr);
}
