#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the skins' pictures from their SVG sources in skins/*/src with ImageMagick (Debian
# package imagemagick), and the program's icon at the icon theme's sizes into data/icons. A skin
# has only the pictures that differ from the default skin's; the others are taken from there.
# The PNGs are committed; run this after editing a source.
set -euo pipefail
cd "$(dirname "$0")/../skins/default"

# Renders an SVG at four times the target size and scales it down, for smooth edges.
draw() {  # source size output
    convert -background none -density $((96 * 4)) "src/$1" -resize "$2x$2" -strip PNG32:"$3"
}

# The window's outline comes from the background's transparent pixels. Only a picture whose
# transparent pixels are all fully transparent shapes the window, so the alpha is made binary.
# The picture of twice the size, for screens of twice the density (GDK_SCALE=2), is drawn large
# and scaled down like the small pictures.
background() {
    convert -background none src/background.svg -channel A -threshold 50% +channel -strip \
        PNG32:background.png
    convert -background none -density $((96 * 4)) src/background.svg \
        -resize "$(identify -format '%[fx:w*2]x%[fx:h*2]' background.png)" \
        -channel A -threshold 50% +channel -strip PNG32:background@2x.png
}
background

for size in 16 32; do draw icon-small.svg $size orvik$size.png; done
for size in 48 256; do draw icon.svg $size orvik$size.png; done
# The title band's buttons also at twice the size, for screens of twice the density.
for name in back forward settings minimize close; do
    draw $name.svg 20 $name.png
    draw $name.svg 40 $name@2x.png
done
draw update.svg 16 update.png

# The desktop's icon theme gets the same two drawings at its usual sizes; the menu entry and the
# window manager pick from these once the program is installed.
icons=../../data/icons
for size in 16 22 24; do
    mkdir -p "$icons/${size}x${size}"
    draw icon-small.svg $size "$icons/${size}x${size}/orvik.png"
done
for size in 32 48 64 128 256; do
    mkdir -p "$icons/${size}x${size}"
    draw icon.svg $size "$icons/${size}x${size}/orvik.png"
done

# The dark skin: its own background and gear (whose hole shows the title band's colour); the
# other pictures of its pages are the default skin's drawings, since its pages find their
# pictures beside them.
cd ../dark
background
draw settings.svg 20 settings.png
draw settings.svg 40 settings@2x.png
for name in back forward minimize close; do
    draw ../../default/src/$name.svg 20 $name.png
    draw ../../default/src/$name.svg 40 $name@2x.png
done
draw ../../default/src/update.svg 16 update.png
