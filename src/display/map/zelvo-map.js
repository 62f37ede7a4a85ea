// The map page of the viewer. The application drives it through a few global functions:
//   setLatLag(lng, lat)   move the car marker (texts with six decimals, west/south negative)
//   setRoute(points)      draw the recording's route, points as [[lng, lat], ...]
//   ZLVDebug(message)     a diagnostic line from the application
// and hears back, through the web channel object "zelvoMapBridge", when the user clicks the route.
'use strict';

// The one place that names the online tile source.
const TILE_SOURCE = {
    url: 'https://tile.openstreetmap.org/{z}/{x}/{y}.png',
    attribution: '&copy; OpenStreetMap contributors',
    maxZoom: 19,
};
const DEFAULT_VIEW = { center: [37.5665, 126.978], zoom: 15 };
const TILE_ERRORS_BEFORE_OFFLINE = 3;

const TEXTS = {
    en: { offline: 'Map tiles are offline: showing the route and position only.', recenter: 'Follow the car', noGps: 'No GPS position in this recording' },
    ko: { offline: '지도 타일을 불러올 수 없습니다. 경로와 위치만 표시합니다.', recenter: '차량 따라가기', noGps: '이 녹화에는 GPS 위치가 없습니다' },
};
const text = TEXTS[document.documentElement.lang] || TEXTS.en;

const map = L.map('map', { zoomControl: true, attributionControl: true }).setView(DEFAULT_VIEW.center, DEFAULT_VIEW.zoom);
const tiles = L.tileLayer(TILE_SOURCE.url, { maxZoom: TILE_SOURCE.maxZoom, attribution: TILE_SOURCE.attribution }).addTo(map);

const carMarker = L.circleMarker(DEFAULT_VIEW.center, { radius: 8, color: '#ffffff', weight: 3, fillColor: '#16a2a8', fillOpacity: 1 });
let hasPosition = false;
let following = true;
let routeLine = null;
let routeEnds = [];
// The drawn points as [lat, lng], and for each the index it had in the route the application
// sent: points without a position are left out, and a click must still name the sent point.
let routePoints = [];
let routeIndices = [];
let tileErrors = 0;

const coordinatesBox = document.getElementById('coordinates');
const noticeBox = document.getElementById('notice');
const recenterButton = document.getElementById('recenter');
recenterButton.title = text.recenter;
recenterButton.addEventListener('click', () => {
    following = true;
    recenterButton.hidden = true;
    if (hasPosition)
        map.panTo(carMarker.getLatLng());
});

tiles.on('tileerror', () => {
    tileErrors += 1;
    if (tileErrors >= TILE_ERRORS_BEFORE_OFFLINE && !document.body.classList.contains('offline')) {
        document.body.classList.add('offline');
        showNotice(text.offline);
    }
});
tiles.on('tileload', () => {
    tileErrors = 0;
});

// Dragging the map means the user wants to look elsewhere: stop following until asked again.
map.on('dragstart', () => {
    following = false;
    recenterButton.hidden = false;
});

// The notice stands right of the map's top-left controls (the zoom buttons), at whatever size
// they are drawn, so that it never hides one of them.
function placeNotice() {
    const controls = document.querySelector('.leaflet-top.leaflet-left');
    const right = controls ? controls.getBoundingClientRect().right : 0;
    noticeBox.style.left = `${Math.ceil(right) + 8}px`;
}

function showNotice(message) {
    noticeBox.textContent = message;
    noticeBox.hidden = !message;
    if (message)
        placeNotice();
}
map.on('resize', placeNotice);

function showCoordinates(lat, lng) {
    const ns = lat < 0 ? 'S' : 'N';
    const ew = lng < 0 ? 'W' : 'E';
    coordinatesBox.textContent = `${Math.abs(lat).toFixed(6)}° ${ns}  ${Math.abs(lng).toFixed(6)}° ${ew}`;
}

function setLatLag(lngText, latText) {
    const lng = parseFloat(lngText);
    const lat = parseFloat(latText);
    if (!Number.isFinite(lat) || !Number.isFinite(lng) || Math.abs(lat) > 90 || Math.abs(lng) > 180)
        return;
    carMarker.setLatLng([lat, lng]);
    if (!hasPosition) {
        carMarker.addTo(map);
        hasPosition = true;
        map.setView([lat, lng], map.getZoom());
    } else if (following) {
        map.panTo([lat, lng], { animate: false });
    }
    showCoordinates(lat, lng);
    if (!document.body.classList.contains('offline'))
        showNotice('');
}

function setRoute(points) {
    if (routeLine)
        routeLine.remove();
    routeEnds.forEach((end) => end.remove());
    routeEnds = [];
    routeLine = null;
    routePoints = [];
    routeIndices = [];
    (Array.isArray(points) ? points : []).forEach((p, index) => {
        if (Array.isArray(p) && Number.isFinite(p[0]) && Number.isFinite(p[1]) && (p[0] !== 0 || p[1] !== 0)) {
            routePoints.push([p[1], p[0]]);
            routeIndices.push(index);
        }
    });
    if (routePoints.length === 0) {
        if (!hasPosition)
            showNotice(text.noGps);
        return;
    }
    routeLine = L.polyline(routePoints, { color: '#16a2a8', weight: 5, opacity: 0.85 }).addTo(map);
    routeLine.on('click', (event) => routeClicked(event.latlng));
    const end = (latlng, colour) => L.circleMarker(latlng, { radius: 6, color: '#ffffff', weight: 2, fillColor: colour, fillOpacity: 1 }).addTo(map);
    routeEnds = [end(routePoints[0], '#2e9e44'), end(routePoints[routePoints.length - 1], '#c8352e')];
    carMarker.bringToFront();
    map.fitBounds(routeLine.getBounds(), { padding: [24, 24], maxZoom: 17 });
}

function nearestRouteIndex(latlng) {
    let best = 0;
    let bestDistance = Infinity;
    routePoints.forEach((p, drawn) => {
        const distance = map.distance(latlng, p);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = drawn;
        }
    });
    return routeIndices[best];
}

let bridge = null;
function routeClicked(latlng) {
    if (bridge && routePoints.length > 0)
        bridge.routeClicked(nearestRouteIndex(latlng));
}

function ZLVDebug(message) {
    console.info('ZLVDebug: ' + message);
    if (String(message).indexOf('Count=Zero') >= 0 && !hasPosition)
        showNotice(text.noGps);
}

// What tests and the application can read back.
window.zelvoMap = {
    markerPosition: () => (hasPosition ? [carMarker.getLatLng().lat, carMarker.getLatLng().lng] : null),
    routeLength: () => routePoints.length,
    isFollowing: () => following,
    isOffline: () => document.body.classList.contains('offline'),
};

if (typeof QWebChannel !== 'undefined' && typeof qt !== 'undefined' && qt.webChannelTransport) {
    new QWebChannel(qt.webChannelTransport, (channel) => {
        bridge = channel.objects.zelvoMapBridge || null;
    });
}
