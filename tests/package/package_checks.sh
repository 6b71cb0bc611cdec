#!/usr/bin/env bash
# The installed form of Quillon, checked by the desktop's own validators and by
# running what the Debian package unpacks to.
# Usage: package_checks.sh CHECK BUILD_DIR WORK_DIR [VERSION APP_ID OPS_MIME_TYPE QUILLON QUILLON_CLI]
# (the last two: the built programs)
#   build     pack the Debian package into WORK_DIR (cpack -G DEB)
#   lintian   lintian accepts the package with no error; warnings are printed
#   unpacked  the package's files are in place, its programs run, and the
#             desktop opens an .ops file with it
#   man       both manual pages render without a warning, and each names every
#             command and option that its program's --help lists
#   desktop   desktop-file-validate: no error or warning (hints pass)
#   metainfo  appstreamcli validate --no-net: no error or warning
#   mime      xmllint accepts the MIME file; a database built with it maps
#             x.ops to our type and y.asm to text/x-asm
#   completion  the bash completion offers the commands and a command's options
set -euo pipefail
check=$1
build=$2
work=$3
version=${4:-}
app_id=${5:-}
ops_type=${6:-}
built_quillon=${7:-}
built_cli=${8:-}
deb() { ls "$work"/quillon_*.deb; }
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

case $check in
  build)
    rm -rf "$work"
    mkdir -p "$work"
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work"
    deb
    ;;

  lintian)
    status=0
    out=$(lintian --fail-on error "$(deb)" 2>&1) || status=$?
    # Containers run it as root, which lintian only remarks on.
    grep -v 'running with root privileges' <<<"$out" || true
    [ $status -eq 0 ] || fail "lintian reports errors"
    ;;

  unpacked)
    root=$work/unpacked
    rm -rf "$root"
    dpkg-deb -x "$(deb)" "$root"
    usr=$root/usr
    for file in bin/quillon bin/quillon-cli \
      share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml share/mime/packages/$app_id.xml \
      share/icons/hicolor/scalable/apps/$app_id.svg share/man/man1/quillon.1.gz share/man/man1/quillon-cli.1.gz \
      share/bash-completion/completions/quillon-cli share/doc/quillon/copyright share/doc/quillon/changelog.gz \
      share/quillon/examples/kvt3.ops share/quillon/examples/multiply.asm share/quillon/hw/kvt3_pkg.vhd; do
      [ -f "$usr/$file" ] || fail "not in the package: /usr/$file"
    done
    for size in 16 32 48 64 128 256; do
      icon=$usr/share/icons/hicolor/${size}x$size/apps/$app_id.png
      [[ $(file "$icon") == *"PNG image data, $size x $size,"* ]] || fail "$icon is no $size px PNG"
    done
    examples=$usr/share/quillon/examples
    "$usr/bin/quillon-cli" check "$examples/kvt3.ops" || fail "quillon-cli check on the installed example"
    [ "$("$usr/bin/quillon-cli" --version)" = "quillon-cli $version" ] || fail "quillon-cli --version"
    [ "$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$usr/bin/quillon" --version)" = "quillon $version" ] ||
      fail "quillon --version"
    # A file manager's choice for a double-clicked .ops: the desktop databases
    # built from the package, with the package's programs on the path (TryExec).
    share=$work/desktop/share
    rm -rf "$work/desktop"
    mkdir -p "$share"
    cp -r "$usr/share/applications" "$usr/share/mime" "$share/"
    cp /usr/share/mime/packages/freedesktop.org.xml "$share/mime/packages/"
    update-mime-database "$share/mime" 2>/dev/null
    update-desktop-database "$share/applications"
    chosen=$(PATH=$usr/bin:$PATH XDG_DATA_DIRS=$share XDG_DATA_HOME=$work/desktop/none XDG_CONFIG_HOME=$work/desktop/none \
      XDG_CONFIG_DIRS=$work/desktop/none gio mime "$ops_type" | sed -n 1p)
    [[ $chosen == "Default application for "*": $app_id.desktop" ]] || fail "the desktop opens .ops with: $chosen"
    # A program alone opens with the one instruction file of its folder, and runs.
    status=$(cd "$work" && QT_QPA_PLATFORM=offscreen "$usr/bin/quillon" --run --quit "$examples/multiply.asm")
    [ "$status" = "status: H=1により停止しました." ] || fail "the installed window's run of multiply.asm: $status"
    ;;

  man)
    root=$work/unpacked
    [ -d "$root" ] || fail "run the unpacked check first"
    for page in quillon quillon-cli; do
      source=$root/usr/share/man/man1/$page.1.gz
      warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$source" 2>&1 >/dev/null)
      [ -z "$warnings" ] || fail "man -l $page.1.gz: $warnings"
    done
    text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$root/usr/share/man/man1/quillon.1.gz" 2>/dev/null | col -b)
    for option in $("$built_quillon" --help | sed -n 's/^  \(--[a-z][a-z-]*\).*/\1/p; s/^  -[a-z], \(--[a-z][a-z-]*\).*/\1/p'); do
      grep -qE "^ +(-[a-z], )?$option( |$)" <<<"$text" || fail "quillon.1 has no entry for the option $option"
    done
    text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$root/usr/share/man/man1/quillon-cli.1.gz" 2>/dev/null | col -b)
    cli=$built_cli
    for command in $("$cli" --help | sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z0-9-]*\) .*/\1/p'); do
      grep -qE "^ +$command( |$)" <<<"$text" || fail "quillon-cli.1 has no entry for the command $command"
      for option in $("$cli" "$command" --help | sed -n 's/^  \(--[a-z][a-z-]*\).*/\1/p; s/^  -[a-z], \(--[a-z][a-z-]*\).*/\1/p'); do
        [ "$option" = --help ] && continue
        grep -qe "$option" <<<"$text" || fail "quillon-cli.1 does not name $command's option $option"
      done
    done
    ;;

  desktop)
    out=$(desktop-file-validate "$build/packaging/$app_id.desktop" 2>&1) || fail "desktop-file-validate: $out"
    echo "$out"
    ! grep -qE ': (error|warning): ' <<<"$out" || fail "desktop-file-validate reports a problem"
    ;;

  metainfo)
    appstreamcli validate --no-net --explain "$build/packaging/$app_id.metainfo.xml" ||
      fail "appstreamcli validate reports an error or a warning"
    ;;

  mime)
    source=$build/packaging/$app_id.xml
    xmllint --noout "$source" || fail "xmllint"
    rm -rf "$work"
    mkdir -p "$work/mime/packages"
    cp /usr/share/mime/packages/freedesktop.org.xml "$source" "$work/mime/packages/"
    update-mime-database "$work/mime" || fail "update-mime-database"
    grep -qx "$ops_type text/plain" "$work/mime/subclasses" || fail "$ops_type is no text/plain"
    grep -qx "text/x-asm text/plain" "$work/mime/subclasses" || fail "text/x-asm is no text/plain"
    printf 'x\n' >"$work/x.ops"
    printf 'x\n' >"$work/y.asm"
    for file in x.ops:$ops_type y.asm:text/x-asm; do
      type=$(XDG_DATA_DIRS=$work XDG_DATA_HOME=$work/none gio info -a standard::content-type "$work/${file%%:*}" |
        sed -n 's/.*standard::content-type: //p')
      [ "$type" = "${file#*:}" ] || fail "${file%%:*} is $type, not ${file#*:}"
    done
    ;;

  completion)
    script=$(dirname "$0")/../../packaging/quillon-cli.bash-completion
    # complete PROGRAM WORD...: the offers for the last word.
    offers() {
      bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _quillon_cli; printf "%s\n" "${COMPREPLY[@]}"' \
        completion "$script" "$@"
    }
    cli=$built_cli
    first=$(offers "$cli" "")
    for command in check asm run mif vhdl csv bench lint grade --version; do
      grep -qx -e "$command" <<<"$first" || fail "no $command among: $first"
    done
    [ "$(offers "$cli" "gr")" = grade ] || fail "gr does not complete to grade"
    run=$(offers "$cli" run "--")
    for option in --max-clocks --on-range-error --breakpoint --json --trace --help; do
      grep -qx -e "$option" <<<"$run" || fail "run offers no $option: $run"
    done
    [ "$(offers "$cli" mif -o "" | grep -c .)" -gt 0 ] || fail "mif -o offers no files"
    [ "$(offers "$cli" run --on-range-error s | tr '\n' ' ')" = "stop skip " ] || fail "--on-range-error offers"
    ;;

  *)
    fail "unknown check $check"
    ;;
esac
