// SPDX-License-Identifier: GPL-3.0-or-later
/* A Wayland selection owner for the reading tests: takes the primary selection or the clipboard
 * through the compositor's data-control interface (no surface, no input serial needed) and
 * serves it in one of a few ways a real owner may behave.
 *
 *   orvik-test-selection-owner primary|clipboard MODE
 *
 * MODE: text:WORDS  offers WORDS as UTF-8 text
 *       big:N       offers a text of N bytes of words
 *       png         offers a picture (image/png) only
 *       silent      offers text but never sends it (the pipe stays open)
 *       secret:W    offers W, marked secret as password managers do
 *       clear       leaves the selection empty, then exits
 * Prints "ready" once the compositor has taken the selection; exits when another owner takes
 * it. */
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <wayland-client.h>

#include "wlr-data-control-unstable-v1-client-protocol.h"

static struct wl_seat* seat;
static struct zwlr_data_control_manager_v1* manager;
static const char* mode;
static int cancelled;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
    (void)data;
    if (strcmp(interface, wl_seat_interface.name) == 0 && !seat)
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0 && version >= 2)
        manager = wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 2);
}
static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data, (void)registry, (void)name;
}
static const struct wl_registry_listener registry_listener = {global, global_remove};

static void write_all(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        ssize_t done = write(fd, bytes, size);
        if (done <= 0) return; /* the reader has had enough */
        bytes += done;
        size -= (size_t)done;
    }
}

static void send_data(void* data, struct zwlr_data_control_source_v1* source, const char* type,
                      int fd) {
    (void)data, (void)source;
    if (strcmp(mode, "silent") == 0) return; /* fd kept open: the reader waits in vain */
    if (strcmp(type, "x-kde-passwordManagerHint") == 0) {
        write_all(fd, "secret", 6);
    } else if (strncmp(mode, "text:", 5) == 0 || strncmp(mode, "secret:", 7) == 0) {
        const char* text = strchr(mode, ':') + 1;
        write_all(fd, text, strlen(text));
    } else if (strncmp(mode, "big:", 4) == 0) {
        size_t size = (size_t)atol(mode + 4);
        char* text = malloc(size);
        for (size_t i = 0; i < size; ++i) text[i] = "word "[i % 5];
        write_all(fd, text, size);
        free(text);
    } else if (strcmp(mode, "png") == 0) {
        static const char png[] = "\x89PNG\r\n\x1a\n";
        write_all(fd, png, sizeof png - 1);
    }
    close(fd);
}
static void cancel(void* data, struct zwlr_data_control_source_v1* source) {
    (void)data, (void)source;
    cancelled = 1;
}
static const struct zwlr_data_control_source_v1_listener source_listener = {send_data, cancel};

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s primary|clipboard MODE\n", argv[0]);
        return 2;
    }
    const int primary = strcmp(argv[1], "primary") == 0;
    mode = argv[2];
    signal(SIGPIPE, SIG_IGN);
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "no Wayland compositor\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (!seat || !manager) {
        fprintf(stderr, "no data-control on this compositor\n");
        return 1;
    }
    struct zwlr_data_control_device_v1* device =
        zwlr_data_control_manager_v1_get_data_device(manager, seat);
    struct zwlr_data_control_source_v1* source = NULL;
    if (strcmp(mode, "clear") != 0) {
        source = zwlr_data_control_manager_v1_create_data_source(manager);
        zwlr_data_control_source_v1_add_listener(source, &source_listener, NULL);
        if (strcmp(mode, "png") == 0) {
            zwlr_data_control_source_v1_offer(source, "image/png");
        } else {
            zwlr_data_control_source_v1_offer(source, "text/plain;charset=utf-8");
            zwlr_data_control_source_v1_offer(source, "UTF8_STRING");
        }
        if (strncmp(mode, "secret:", 7) == 0)
            zwlr_data_control_source_v1_offer(source, "x-kde-passwordManagerHint");
    }
    if (primary)
        zwlr_data_control_device_v1_set_primary_selection(device, source);
    else
        zwlr_data_control_device_v1_set_selection(device, source);
    wl_display_roundtrip(display);
    printf("ready\n");
    fflush(stdout);
    if (!source) return 0;
    while (!cancelled && wl_display_dispatch(display) >= 0) {
    }
    return 0;
}
