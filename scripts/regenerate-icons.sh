#!/usr/bin/env bash
# Redraws the application icons in resources/icons/ from the editor's skin: the red pedal body of
# resources/skin/backgroundImage_2x.png, its rounded corners cut out, centred on a transparent
# square and scaled to each size of the freedesktop hicolor theme (trakvel-qx7215-<size>.png).
# scripts/regenerate-skin.sh runs this after redrawing the skin. Needs ImageMagick (install-deps.sh).
# The files carry no time stamps, so the same skin gives the same bytes.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
skin="$root/resources/skin/backgroundImage_2x.png"
out="$root/resources/icons"
sizes=(16 22 24 32 48 64 128 256)

# ImageMagick 6's own name for its convert: a 'convert' earlier in PATH may be another program.
convert=$(command -v convert-im6.q16 || true)
if [ -z "$convert" ]; then
  echo "regenerate-icons: ImageMagick's convert-im6.q16 not found (apt-get install imagemagick)" >&2
  exit 1
fi

# The pedal body as tools/skin-generator's paintPedalBody draws it, in skin pixels
# (x 3, y kPedalTop + 2 = 135, width kWidth - 6 = 319, height kHeight - kPedalTop - 5 = 362,
# corner radius 14), doubled for the _2x picture.
crop="638x724+6+270"
mask="roundrectangle 0,0 637,723 28,28"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$convert" "$skin" -crop "$crop" +repage \
  \( -size 638x724 xc:black -fill white -draw "$mask" -alpha off \) \
  -compose CopyOpacity -composite -compose Over \
  -background none -gravity center -extent 724x724 "$work/square.png"

mkdir -p "$out"
for size in "${sizes[@]}"; do
  "$convert" "$work/square.png" -filter Lanczos -resize "${size}x${size}" -strip \
    -define png:exclude-chunks=date,time "$out/trakvel-qx7215-$size.png"
done

echo "regenerate-icons: ${#sizes[@]} icons written to resources/icons/"
